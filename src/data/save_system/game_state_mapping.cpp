/*
 * Turns a game state into the object graph of the save stream and such a graph back into a state.
 * GraphBuilder gives each node an id that follows from its position: positive for referenced
 * objects, lists and arrays, negative for the numbers and enum values embedded in them. One
 * traversal serves both to lay out a new graph and to overwrite the values of an earlier one.
 * ModelReader walks from the root, checks classes and types as it goes and throws MappingError at
 * the first mismatch, which FromGraph turns into an error text without a model.
 */
#include "data/save_system/game_state_mapping.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "data/save_system/save_stream_names.h"

namespace SaveSystem {

namespace {

namespace nrbf = engine::nrbf;
namespace Names = SaveStreamNames;
using Data::Models::BuildingModel;
using Data::Models::CharacterModel;
using Data::Models::DistrictModel;
using Data::Models::GameStateModel;
using nrbf::BinaryType;
using nrbf::ClassLayout;
using nrbf::MemberTypeInfo;
using nrbf::PrimitiveType;
using LayoutPtr = std::shared_ptr<const ClassLayout>;

// Ids 1 to 3 are taken by the root object and the two libraries, so the numbering of the other
// referenced nodes starts at 4.
constexpr std::int32_t RootId = 1;
constexpr std::int32_t GameLibraryId = 2;
constexpr std::int32_t BigNumberLibraryId = 3;
constexpr std::int32_t FirstReferencedId = 4;

// --- model to graph ----------------------------------------------------------------------------------

LayoutPtr MakeLayout(std::string_view name, bool isSystemClass, std::int32_t libraryId,
                     std::vector<std::pair<std::string_view, MemberTypeInfo>> members) {
  auto layout = std::make_shared<ClassLayout>();
  layout->name = std::string(name);
  layout->isSystemClass = isSystemClass;
  layout->libraryId = libraryId;
  // Names and types are filled in step: index i in both vectors describes the same member.
  for (auto& [memberName, type] : members) {
    layout->memberNames.emplace_back(memberName);
    layout->memberTypes.push_back(std::move(type));
  }
  return layout;
}

MemberTypeInfo Int32Type() { return MemberTypeInfo::Primitive(PrimitiveType::Int32); }
MemberTypeInfo GameClass(std::string_view name) { return MemberTypeInfo::Class(std::string(name), GameLibraryId); }
MemberTypeInfo BigNumberClass() { return MemberTypeInfo::Class(std::string(Names::BigNumber), BigNumberLibraryId); }

// The class records of the save file, built once: every save shares them.
struct Layouts {
  // The member order must match the order in which GraphBuilder::Build lists the values. Values
  // are paired with names by position alone, and PutObject compares just the layout and the member
  // count, so a swap on one side would store values under the wrong names.
  LayoutPtr gameState = MakeLayout(Names::GameStateModel, false, GameLibraryId,
                                   {{"stateVersion", Int32Type()},
                                    {"lastSeenAt", Int32Type()},
                                    {"_dollars", BigNumberClass()},
                                    {"townType", GameClass(Names::TownType)},
                                    {"townNumber", Int32Type()},
                                    {"characterModel", GameClass(Names::CharacterModel)},
                                    {"districtModels", MemberTypeInfo::SystemClass(std::string(Names::DistrictModelList))},
                                    {"tutorialModel", GameClass(Names::TutorialModel)},
                                    {"slotMachineModel", GameClass(Names::SlotMachineModel)}});
  LayoutPtr character = MakeLayout(Names::CharacterModel, false, GameLibraryId,
                                   {{"X", MemberTypeInfo::SystemClass(std::string(Names::NullableSingle))},
                                    {"Z", MemberTypeInfo::SystemClass(std::string(Names::NullableSingle))},
                                    {"movementSpeedLevel", Int32Type()},
                                    {"collectSpeedLevel", Int32Type()},
                                    {"tokenCapacityLevel", Int32Type()}});
  LayoutPtr district = MakeLayout(Names::DistrictModel, false, GameLibraryId,
                                  {{"districtType", GameClass(Names::DistrictType)},
                                   {"buildingModels", MemberTypeInfo::SystemClass(std::string(Names::BuildingModelList))},
                                   {"nextRegionPurchaseDollars", BigNumberClass()},
                                   {"incomeUpgradeLevel", Int32Type()}});
  LayoutPtr building = MakeLayout(Names::BuildingModel, false, GameLibraryId,
                                  {{"isPurchased", MemberTypeInfo::Primitive(PrimitiveType::Boolean)},
                                   {"dollars", BigNumberClass()},
                                   {"tokens", Int32Type()}});
  LayoutPtr tutorial =
      MakeLayout(Names::TutorialModel, false, GameLibraryId, {{"tutorialStep", GameClass(Names::TutorialStep)}});
  LayoutPtr slotMachine = MakeLayout(Names::SlotMachineModel, false, GameLibraryId, {{"spinPrice", Int32Type()}});
  LayoutPtr bigNumber = MakeLayout(Names::BigNumber, false, BigNumberLibraryId,
                                   {{"coefficient", MemberTypeInfo::Primitive(PrimitiveType::Double)},
                                    {"magnitude", Int32Type()}});
  LayoutPtr townType = MakeLayout(Names::TownType, false, GameLibraryId, {{Names::EnumValueMember, Int32Type()}});
  LayoutPtr districtType =
      MakeLayout(Names::DistrictType, false, GameLibraryId, {{Names::EnumValueMember, Int32Type()}});
  LayoutPtr tutorialStep =
      MakeLayout(Names::TutorialStep, false, GameLibraryId, {{Names::EnumValueMember, Int32Type()}});
  // List classes are system classes, which belong to no library, hence the library id 0.
  LayoutPtr districtList = MakeLayout(Names::DistrictModelList, true, 0,
                                      {{"_items", GameClass(Names::DistrictModelArray)},
                                       {"_size", Int32Type()},
                                       {"_version", Int32Type()}});
  LayoutPtr buildingList = MakeLayout(Names::BuildingModelList, true, 0,
                                      {{"_items", GameClass(Names::BuildingModelArray)},
                                       {"_size", Int32Type()},
                                       {"_version", Int32Type()}});
};

// Built on the first call and shared from then on. PutObject compares layouts by pointer, so
// handing out a new instance per call would make every refresh fail.
const Layouts& SaveLayouts() {
  static const Layouts layouts;
  return layouts;
}

// What a list grown one append at a time holds: storage of 4 slots, doubled whenever it is full.
std::int32_t ListCapacity(std::size_t size) {
  // Sizes 1 to 4 give 4, 5 gives 8 and 9 gives 16; an empty list has no storage at all.
  if (size == 0) return 0;
  return static_cast<std::int32_t>(std::max<std::size_t>(4, std::bit_ceil(size)));
}

// Lays a state out as a new graph, or refreshes a graph it laid out before: every node of a state with the
// same districts and buildings has the same id, class and size, so only the values change, in place and
// without allocating (a save is written at every change of the state, several times a second).
class GraphBuilder {
 public:
  // Build adds nodes to an empty graph; Refresh overwrites the values of nodes that are already
  // there and adds none.
  enum class Mode { Build, Refresh };

  // Good for a single Build call: the embedded ids and the refresh count start over only with a
  // new builder. The graph must outlive it.
  GraphBuilder(nrbf::Graph& graph, Mode mode) : _graph(graph), _layouts(SaveLayouts()), _mode(mode) {}

  // In Refresh mode, false when the graph is not of a state of this shape (it is then partly refreshed
  // and must be laid out anew).
  bool Build(const GameStateModel& model) {
    if (_mode == Mode::Build) {
      _graph.rootId = RootId;
      _graph.libraries = {{GameLibraryId, std::string(Names::GameLibrary)},
                          {BigNumberLibraryId, std::string(Names::BigNumberLibrary)}};
      std::size_t buildingCount = 0;
      // District and building pointers are dereferenced unchecked here and below, so the model
      // must hold no null entries.
      for (const auto& district : model.districtModels) buildingCount += district->buildingModels.size();
      // An upper bound on the nodes added. One district with 5 buildings needs 24: 9 for the state
      // and its fixed parts, 5 for the district with its list, array and two embedded values, and
      // 2 for each building. The formula asks for 32.
      _graph.Reserve(16 + 6 * model.districtModels.size() + 2 * buildingCount);
    }

    // Ids in the order the writer will first meet the references.
    std::int32_t next = FirstReferencedId;
    // The fixed nodes take ids 4 to 8, then districts, building lists and building arrays follow
    // in blocks of one id per district. With two districts these are 9 and 10, 11 and 12, 13 and
    // 14, and the buildings start at 15.
    const std::int32_t characterId = next++;
    const std::int32_t districtListId = next++;
    const std::int32_t tutorialId = next++;
    const std::int32_t slotMachineId = next++;
    const std::int32_t districtArrayId = next++;
    const std::int32_t firstDistrictId = next;
    next += static_cast<std::int32_t>(model.districtModels.size());
    const std::int32_t firstBuildingListId = next;
    next += static_cast<std::int32_t>(model.districtModels.size());
    const std::int32_t firstBuildingArrayId = next;
    next += static_cast<std::int32_t>(model.districtModels.size());

    // Elements of a braced list are evaluated from left to right, so the balance becomes node -1
    // and the town type node -2, both put in place before the root that embeds them. A refresh
    // depends on this order being the same each time.
    PutObject(RootId, _layouts.gameState,
                     {nrbf::Primitive::Int32(model.stateVersion), nrbf::Primitive::Int32(model.lastSeenAt),
                      BigNumberValue(model.Dollars()), EnumValue(_layouts.townType, static_cast<std::int32_t>(model.townType)),
                      nrbf::Primitive::Int32(model.townNumber), nrbf::Reference{characterId},
                      nrbf::Reference{districtListId}, nrbf::Reference{tutorialId}, nrbf::Reference{slotMachineId}});

    const CharacterModel& character = model.characterModel;
    PutObject(characterId, _layouts.character,
                     {NullableSingle(character.X), NullableSingle(character.Z),
                      nrbf::Primitive::Int32(character.movementSpeedLevel),
                      nrbf::Primitive::Int32(character.collectSpeedLevel),
                      nrbf::Primitive::Int32(character.tokenCapacityLevel)});

    AddList(districtListId, _layouts.districtList, districtArrayId, model.districtModels.size());
    PutObject(tutorialId, _layouts.tutorial,
              {EnumValue(_layouts.tutorialStep, static_cast<std::int32_t>(model.tutorialModel.tutorialStep))});
    PutObject(slotMachineId, _layouts.slotMachine, {nrbf::Primitive::Int32(model.slotMachineModel.spinPrice)});
    AddArray(districtArrayId, Names::DistrictModel, firstDistrictId, model.districtModels.size());

    // Each building array refers to a consecutive range of ids. Starting at 15, districts with 5
    // and 3 buildings get 15 to 19 and 20 to 22.
    std::int32_t nextBuildingId = next;
    for (std::size_t i = 0; i < model.districtModels.size(); ++i) {
      const DistrictModel& district = *model.districtModels[i];
      const auto offset = static_cast<std::int32_t>(i);
      PutObject(firstDistrictId + offset, _layouts.district,
                {EnumValue(_layouts.districtType, static_cast<std::int32_t>(district.districtType)),
                        nrbf::Reference{firstBuildingListId + offset}, BigNumberValue(district.nextRegionPurchaseDollars),
                        nrbf::Primitive::Int32(district.incomeUpgradeLevel)});
    }
    for (std::size_t i = 0; i < model.districtModels.size(); ++i) {
      const auto offset = static_cast<std::int32_t>(i);
      AddList(firstBuildingListId + offset, _layouts.buildingList, firstBuildingArrayId + offset,
              model.districtModels[i]->buildingModels.size());
    }
    for (std::size_t i = 0; i < model.districtModels.size(); ++i) {
      const std::size_t count = model.districtModels[i]->buildingModels.size();
      AddArray(firstBuildingArrayId + static_cast<std::int32_t>(i), Names::BuildingModel, nextBuildingId, count);
      nextBuildingId += static_cast<std::int32_t>(count);
    }
    // Starts again at the first building id and must visit the buildings in the order the arrays
    // numbered them, or the references would lead to other buildings.
    std::int32_t buildingId = next;
    for (const auto& district : model.districtModels) {
      for (const auto& building : district->buildingModels) {
        PutObject(buildingId++, _layouts.building,
                  {nrbf::Primitive::Boolean(building->isPurchased), BigNumberValue(building->dollars),
                   nrbf::Primitive::Int32(building->tokens)});
      }
    }
    // A refreshed graph is the new state's only if every node was met, with nothing left over.
    return _mode == Mode::Build || (!_refreshFailed && _refreshed == _graph.NodeCount());
  }

 private:
  // The single point through which objects enter or update the graph. A mismatch in Refresh mode
  // only sets a flag and the traversal goes on; Build reports it at the end.
  void PutObject(std::int32_t id, const LayoutPtr& layout, std::initializer_list<nrbf::Value> members) {
    if (_mode == Mode::Build) {
      _graph.AddObject(id, layout, std::vector<nrbf::Value>(members));
      return;
    }
    nrbf::Object* object = _graph.FindObject(id);
    // Layouts are compared by pointer, so only a graph laid out with the shared SaveLayouts
    // matches. A building added since the last save shows up here as an id that is not found.
    if (object == nullptr || object->layout != layout || object->members.size() != members.size()) {
      _refreshFailed = true;
      return;
    }
    // The member counts are equal at this point, so the copy fits into the existing vector.
    std::copy(members.begin(), members.end(), object->members.begin());
    // Counted to notice nodes the new state no longer has. If the only district shrinks from 8
    // buildings to 7, the capacity stays 8 and every lookup succeeds, but the count ends two
    // short: the building and its embedded dollars.
    ++_refreshed;
  }

  // Puts the number into the graph as a node of its own and returns the value by which its owner
  // embeds it. Embedded ids are handed out in call order, so adding or moving a call shifts the
  // ids after it.
  nrbf::Value BigNumberValue(const BigNumber& value) {
    const std::int32_t id = _nextEmbeddedId--;
    PutObject(id, _layouts.bigNumber, {nrbf::Primitive::Double(value.coefficient), nrbf::Primitive::Int32(value.magnitude)});
    return nrbf::Embedded{id};
  }

  // An enum value is stored as an object with a single Int32 member; the layout passed in tells
  // which enum it belongs to.
  nrbf::Value EnumValue(const LayoutPtr& layout, std::int32_t value) {
    const std::int32_t id = _nextEmbeddedId--;
    PutObject(id, layout, {nrbf::Primitive::Int32(value)});
    return nrbf::Embedded{id};
  }

  // An empty optional is stored as Null and a set one as a bare Single, the two forms
  // NullableSingleMember accepts.
  static nrbf::Value NullableSingle(const std::optional<float>& value) {
    if (!value) return nrbf::Null{};
    return nrbf::Primitive::Single(*value);
  }

  void AddList(std::int32_t id, const LayoutPtr& layout, std::int32_t arrayId, std::size_t size) {
    // The two numbers are _size and _version. The version equals the size, as in a list that had
    // one append per element; reading a save uses _size and ignores _version.
    PutObject(id, layout,
              {nrbf::Reference{arrayId}, nrbf::Primitive::Int32(static_cast<std::int32_t>(size)),
               nrbf::Primitive::Int32(static_cast<std::int32_t>(size))});
  }

  // Writes the storage behind a list, which is as long as the capacity, not the size: 5 elements
  // give 8 slots, with references in the first 5.
  void AddArray(std::int32_t id, std::string_view elementClass, std::int32_t firstElementId, std::size_t size) {
    const std::int32_t capacity = ListCapacity(size);
    if (_mode == Mode::Refresh) {
      nrbf::Array* array = _graph.FindArray(id);
      // A change of capacity cannot be refreshed in place: going from 4 to 5 elements needs 8
      // slots instead of 4 and leads to a new layout of the whole graph.
      if (array == nullptr || array->lengths.size() != 1 || array->lengths[0] != capacity ||
          array->elements.size() != static_cast<std::size_t>(capacity) || array->elementType.className != elementClass) {
        _refreshFailed = true;
        return;
      }
      for (std::size_t i = 0; i < array->elements.size(); ++i) {
        // Slots past the size are set to Null again, since the earlier state may have used more of
        // the same capacity.
        array->elements[i] = i < size ? nrbf::Value(nrbf::Reference{firstElementId + static_cast<std::int32_t>(i)})
                                      : nrbf::Value(nrbf::Null{});
      }
      ++_refreshed;
      return;
    }
    nrbf::Array array;
    array.id = id;
    array.record = nrbf::ArrayRecord::BinaryArray;
    array.arrayType = nrbf::BinaryArrayType::Single;
    array.lengths = {capacity};
    array.elementType = GameClass(elementClass);
    // Slots past the size keep the default nrbf::Value, as the loop below fills only the first
    // ones.
    array.elements.resize(static_cast<std::size_t>(capacity));
    for (std::size_t i = 0; i < size; ++i) array.elements[i] = nrbf::Reference{firstElementId + static_cast<std::int32_t>(i)};
    _graph.Add(std::move(array));
  }

  nrbf::Graph& _graph;
  const Layouts& _layouts;
  Mode _mode;
  // Nodes overwritten so far; a refresh succeeds only if this reaches the node count of the graph.
  std::size_t _refreshed = 0;
  bool _refreshFailed = false;
  // Counts down from -1, so embedded nodes never meet the positive ids of referenced ones.
  std::int32_t _nextEmbeddedId = -1;
};

// --- graph to model ----------------------------------------------------------------------------------

struct MappingError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Rebuilds a state from a graph whose content may be anything. A reader is good for one Read,
// because the ids it has claimed are kept: a second Read would already fail at the root. It holds
// a reference to the graph, which must outlive it.
class ModelReader {
 public:
  explicit ModelReader(const nrbf::Graph& graph) : _graph(graph) {}

  // Returns a complete model or throws MappingError, never null. The balance comes back through
  // `dollars`, and FromGraph stores it in the model.
  std::unique_ptr<GameStateModel> Read(BigNumber& dollars) {
    const nrbf::Node* root = _graph.Root();
    const auto* rootObject = root ? std::get_if<nrbf::Object>(root) : nullptr;
    if (rootObject == nullptr || !IsClass(*rootObject, Names::GameStateModel)) {
      Fail("the root object is not a " + std::string(Names::GameStateModel));
    }
    Claim(rootObject->id);
    const nrbf::Object& state = *rootObject;

    auto model = std::make_unique<GameStateModel>();
    // Members are looked up by name, so their order in the stream does not matter and additional
    // ones go unnoticed, while a missing one fails the whole read.
    model->stateVersion = Int32Member(state, "stateVersion");
    model->lastSeenAt = Int32Member(state, "lastSeenAt");
    dollars = BigNumberMember(state, "_dollars");
    model->townType = static_cast<Data::Types::TownType>(EnumMember(state, "townType", Names::TownType));
    model->townNumber = Int32Member(state, "townNumber");

    const nrbf::Object& character = ClassMember(state, "characterModel", Names::CharacterModel);
    model->characterModel.X = NullableSingleMember(character, "X");
    model->characterModel.Z = NullableSingleMember(character, "Z");
    model->characterModel.movementSpeedLevel = Int32Member(character, "movementSpeedLevel");
    model->characterModel.collectSpeedLevel = Int32Member(character, "collectSpeedLevel");
    model->characterModel.tokenCapacityLevel = Int32Member(character, "tokenCapacityLevel");

    // A district joins the model once all its members are read. If any of them fails, the
    // exception discards everything built so far.
    ForEachListElement(state, "districtModels", Names::DistrictModel, [&](const nrbf::Object& districtObject) {
      auto district = std::make_unique<DistrictModel>();
      district->districtType =
          static_cast<Data::Types::DistrictType>(EnumMember(districtObject, "districtType", Names::DistrictType));
      ForEachListElement(districtObject, "buildingModels", Names::BuildingModel, [&](const nrbf::Object& buildingObject) {
        auto building = std::make_unique<BuildingModel>();
        building->isPurchased = BooleanMember(buildingObject, "isPurchased");
        building->dollars = BigNumberMember(buildingObject, "dollars");
        building->tokens = Int32Member(buildingObject, "tokens");
        district->buildingModels.push_back(std::move(building));
      });
      district->nextRegionPurchaseDollars = BigNumberMember(districtObject, "nextRegionPurchaseDollars");
      district->incomeUpgradeLevel = Int32Member(districtObject, "incomeUpgradeLevel");
      model->districtModels.push_back(std::move(district));
    });

    const nrbf::Object& tutorial = ClassMember(state, "tutorialModel", Names::TutorialModel);
    model->tutorialModel.tutorialStep =
        static_cast<Data::Types::TutorialStep>(EnumMember(tutorial, "tutorialStep", Names::TutorialStep));
    const nrbf::Object& slotMachine = ClassMember(state, "slotMachineModel", Names::SlotMachineModel);
    model->slotMachineModel.spinPrice = Int32Member(slotMachine, "spinPrice");
    return model;
  }

 private:
  // Marked noreturn because callers go on to dereference what they have just checked, without an
  // else branch.
  [[noreturn]] static void Fail(const std::string& why) { throw MappingError(why); }

  // An object without a layout belongs to no class and is refused, not dereferenced.
  static bool IsClass(const nrbf::Object& object, std::string_view name) {
    return object.layout && object.layout->name == name;
  }

  static std::string Where(const nrbf::Object& object, std::string_view member) {
    return (object.layout ? object.layout->name : std::string("?")) + "." + std::string(member);
  }

  // The game state is a tree; an object reached twice would be shared by two places of the graph (and a
  // stream could use that to make a few bytes stand for an enormous state).
  void Claim(std::int32_t id) {
    if (!_claimed.insert(id).second) Fail("object " + std::to_string(id) + " is used in two places");
  }

  // The reference points into the graph. An absent member is an error, unlike a member that is
  // present and holds Null.
  const nrbf::Value& Member(const nrbf::Object& object, std::string_view name) {
    const nrbf::Value* value = object.Member(name);
    if (value == nullptr) Fail(Where(object, name) + " is missing");
    return *value;
  }

  nrbf::Primitive PrimitiveMember(const nrbf::Object& object, std::string_view name, nrbf::PrimitiveType type,
                                  const char* typeName) {
    const auto* primitive = std::get_if<nrbf::Primitive>(&Member(object, name));
    // The type has to match exactly; nothing is converted, so a Double where an Int32 is expected
    // fails.
    if (primitive == nullptr || primitive->Type() != type) Fail(Where(object, name) + " is not " + typeName);
    return *primitive;
  }

  std::int32_t Int32Member(const nrbf::Object& object, std::string_view name) {
    return PrimitiveMember(object, name, nrbf::PrimitiveType::Int32, "an Int32").AsInt32();
  }

  bool BooleanMember(const nrbf::Object& object, std::string_view name) {
    return PrimitiveMember(object, name, nrbf::PrimitiveType::Boolean, "a Boolean").AsBoolean();
  }

  // Follows the value to its object, checks the class and then claims the id, so class members and
  // list elements alike are protected against being used twice. `where` serves only the error
  // text.
  const nrbf::Object& ObjectOf(const nrbf::Value& value, std::string_view className, const std::string& where) {
    const nrbf::Node* node = _graph.Resolve(value);
    const auto* object = node ? std::get_if<nrbf::Object>(node) : nullptr;
    if (object == nullptr || !IsClass(*object, className)) Fail(where + " is not a " + std::string(className));
    Claim(object->id);
    return *object;
  }

  const nrbf::Object& ClassMember(const nrbf::Object& object, std::string_view name, std::string_view className) {
    return ObjectOf(Member(object, name), className, Where(object, name));
  }

  BigNumber BigNumberMember(const nrbf::Object& object, std::string_view name) {
    const nrbf::Object& number = ClassMember(object, name, Names::BigNumber);
    const double coefficient = PrimitiveMember(number, "coefficient", nrbf::PrimitiveType::Double, "a Double").AsDouble();
    // Taken as stored: the stored value was normalised when it was made.
    return BigNumber::FromRaw(coefficient, Int32Member(number, "magnitude"));
  }

  // Taken as stored, even a value the game never defined: the state repair that runs on every loaded
  // state maps it to a playable one, which keeps the rest of the player's progress.
  std::int32_t EnumMember(const nrbf::Object& object, std::string_view name, std::string_view enumName) {
    // The class of the enum is checked even though its number is not: a value stored under another
    // enum's class is refused.
    const nrbf::Object& boxed = ClassMember(object, name, enumName);
    return Int32Member(boxed, Names::EnumValueMember);
  }

  std::optional<float> NullableSingleMember(const nrbf::Object& object, std::string_view name) {
    const nrbf::Value& value = Member(object, name);
    // Only an explicit Null gives an empty optional; an absent member has already failed in
    // Member.
    if (std::holds_alternative<nrbf::Null>(value)) return std::nullopt;
    const auto* primitive = std::get_if<nrbf::Primitive>(&value);
    if (primitive == nullptr || primitive->Type() != nrbf::PrimitiveType::Single) {
      Fail(Where(object, name) + " is neither null nor a Single");
    }
    return primitive->AsSingle();
  }

  template <class ReadElement>
  void ForEachListElement(const nrbf::Object& owner, std::string_view name, std::string_view elementClass,
                          ReadElement readElement) {
    const std::string where = Where(owner, name);
    const nrbf::Node* node = _graph.Resolve(Member(owner, name));
    const auto* list = node ? std::get_if<nrbf::Object>(node) : nullptr;
    // Only the start of the class name is compared, which accepts a list of any element type;
    // ObjectOf then checks the class of each element.
    if (list == nullptr || !list->layout || !list->layout->name.starts_with(Names::GenericListPrefix)) {
      Fail(where + " is not a list");
    }
    Claim(list->id);
    const std::int32_t size = Int32Member(*list, "_size");
    const nrbf::Node* itemsNode = _graph.Resolve(Member(*list, "_items"));
    const auto* items = itemsNode ? std::get_if<nrbf::Array>(itemsNode) : nullptr;
    if (items == nullptr || items->lengths.size() != 1) Fail(where + "._items is not an array");
    Claim(items->id);
    // The array may be longer than the list, since it includes spare capacity. With 8 slots a
    // _size of 5 reads slots 0 to 4 and ignores the rest, while a _size of 9 or -1 fails.
    if (size < 0 || static_cast<std::size_t>(size) > items->elements.size()) {
      Fail(where + " says it holds " + std::to_string(size) + " of " + std::to_string(items->elements.size()));
    }
    for (std::int32_t i = 0; i < size; ++i) {
      // Within the size, a slot that does not lead to an object of elementClass fails the read;
      // the index goes into the error text.
      readElement(ObjectOf(items->elements[static_cast<std::size_t>(i)], elementClass,
                           where + "[" + std::to_string(i) + "]"));
    }
  }

  const nrbf::Graph& _graph;
  // Ids of the objects and arrays reached so far.
  std::unordered_set<std::int32_t> _claimed;
};

}  // namespace

engine::nrbf::Graph GameStateMapping::ToGraph(const GameStateModel& model) {
  nrbf::Graph graph;
  // The result needs no check: in Build mode it is always true.
  GraphBuilder(graph, GraphBuilder::Mode::Build).Build(model);
  return graph;
}

// Meant for a caller that keeps one graph across saves: pass the same graph again and it is
// refreshed in place when the shape is unchanged, otherwise laid out anew.
void GameStateMapping::ToGraph(const GameStateModel& model, engine::nrbf::Graph& graph) {
  if (graph.NodeCount() > 0 && GraphBuilder(graph, GraphBuilder::Mode::Refresh).Build(model)) return;
  // A failed refresh may have overwritten some nodes already, and Build mode only adds nodes, so
  // it has to start from an empty graph.
  graph = nrbf::Graph{};
  GraphBuilder(graph, GraphBuilder::Mode::Build).Build(model);
}

// The result holds either a model or an error text. Only MappingError is turned into a text; other
// exceptions, such as a failed allocation, pass through to the caller.
GameStateFromGraph GameStateMapping::FromGraph(const engine::nrbf::Graph& graph) {
  GameStateFromGraph result;
  try {
    BigNumber dollars;
    result.model = ModelReader(graph).Read(dollars);
    // Assigned to the field directly instead of through SetDollars, so the amount stays as it was
    // read.
    result.model->_dollars = dollars;
  } catch (const MappingError& error) {
    result.model.reset();
    result.error = error.what();
  }
  return result;
}

}  // namespace SaveSystem
