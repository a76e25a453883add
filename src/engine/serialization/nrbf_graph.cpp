/*
 * Stores the objects, arrays and strings of one stream and looks them up by id. Nodes sit in a
 * deque in the order they were added, while a hash index maps each id to its position; Add writes
 * both and the node lookups go through the index. Resolve follows a value to its node by the same
 * path, and Object::Member finds a field through the class layout.
 */
#include "engine/serialization/nrbf_graph.h"

#include <stdexcept>

namespace engine::nrbf {

int ClassLayout::MemberIndex(std::string_view memberName) const {
  for (std::size_t i = 0; i < memberNames.size(); ++i) {
    // Names must match exactly, case included, and the first match wins.
    if (memberNames[i] == memberName) return static_cast<int>(i);
  }
  return -1;
}

const Value* Object::Member(std::string_view memberName) const {
  if (!layout) return nullptr;
  const int index = layout->MemberIndex(memberName);
  // The second test covers an object with fewer values than its layout has names: with 3 names and
  // 2 values, index 2 gives nullptr.
  if (index < 0 || static_cast<std::size_t>(index) >= members.size()) return nullptr;
  return &members[static_cast<std::size_t>(index)];
}

std::int32_t IdOf(const Node& node) {
  return std::visit([](const auto& n) { return n.id; }, node);
}

bool Graph::Add(Node node) {
  const std::int32_t id = IdOf(node);
  // The size before the push is the position the node will get, so the third node is entered as 2.
  // A taken id leaves index and deque as they were.
  auto [it, inserted] = _index.try_emplace(id, _nodes.size());
  if (!inserted) return false;
  _nodes.push_back(std::move(node));
  return true;
}

Object& Graph::AddObject(std::int32_t id, std::shared_ptr<const ClassLayout> layout, std::vector<Value> members) {
  if (!Add(Object{id, std::move(layout), std::move(members)})) {
    throw std::invalid_argument("nrbf graph: object id " + std::to_string(id) + " is already taken");
  }
  return std::get<Object>(_nodes.back());
}

const Node* Graph::Find(std::int32_t id) const {
  auto it = _index.find(id);
  return it == _index.end() ? nullptr : &_nodes[it->second];
}

std::size_t Graph::IndexOf(std::int32_t id) const {
  auto it = _index.find(id);
  return it == _index.end() ? NoIndex : it->second;
}

Object* Graph::FindObject(std::int32_t id) {
  const std::size_t index = IndexOf(id);
  return index == NoIndex ? nullptr : std::get_if<Object>(&_nodes[index]);
}

Array* Graph::FindArray(std::int32_t id) {
  const std::size_t index = IndexOf(id);
  return index == NoIndex ? nullptr : std::get_if<Array>(&_nodes[index]);
}

const Object* Graph::FindObject(std::int32_t id) const {
  const Node* node = Find(id);
  return node ? std::get_if<Object>(node) : nullptr;
}

const Array* Graph::FindArray(std::int32_t id) const {
  const Node* node = Find(id);
  return node ? std::get_if<Array>(node) : nullptr;
}

const StringObject* Graph::FindString(std::int32_t id) const {
  const Node* node = Find(id);
  return node ? std::get_if<StringObject>(node) : nullptr;
}

// Searches the library list, not the node index, so a library and an object may carry the same id.
const Library* Graph::FindLibrary(std::int32_t id) const {
  for (const Library& library : libraries) {
    if (library.id == id) return &library;
  }
  return nullptr;
}

const Node* Graph::Resolve(const Value& value) const {
  if (const auto* reference = std::get_if<Reference>(&value)) return Find(reference->id);
  if (const auto* embedded = std::get_if<Embedded>(&value)) return Find(embedded->id);
  return nullptr;
}

const std::string& Graph::DecimalText(const Primitive& decimal) const {
  static const std::string empty;
  // The bits are a table index here, so another type or an index past the table yields the shared
  // empty string.
  if (decimal.Type() != PrimitiveType::Decimal || decimal.Bits() >= decimalTexts.size()) return empty;
  return decimalTexts[static_cast<std::size_t>(decimal.Bits())];
}

}  // namespace engine::nrbf
