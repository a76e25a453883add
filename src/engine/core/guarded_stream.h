#pragma once

#include <utility>

#include "engine/core/guarded_call.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"

namespace engine {

// A view of the subject whose subscribers are each guarded: one that throws is logged (as an exception
// in `where`) and the subscribers after it are still notified.
template <class T>
Observable<T> GuardedView(const Subject<T>& subject, const char* where) {
  return Observable<T>([source = subject.AsObservable(), where](Handler<T> handler) {
    return source.Subscribe([handler = std::move(handler), where](const auto&... value) {
      InvokeGuarded(where, [&] { handler(value...); });
    });
  });
}

}  // namespace engine
