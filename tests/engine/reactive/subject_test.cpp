/*
 * Checks the reactive streams: plain subjects, properties that hold a value, and the operators
 * built on both. Each test subscribes handlers that append to a vector, sends values, and compares
 * the whole vector, so order and missing calls both show.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/reactive/reactive.h"

namespace {

using engine::CompositeDisposable;
using engine::Disposable;
using engine::ReactiveProperty;
using engine::Subject;

TEST(Subject, NotifiesInSubscriptionOrderAndSurvivesChangesDuringEmission) {
  Subject<int> subject;
  std::vector<int> calls;
  Disposable second;
  Disposable late;
  Disposable first = subject.Subscribe([&](int v) {
    calls.push_back(10 + v);
    second.Dispose();  // removed during the emission: must not be called
    // A handler added during an emission waits for the next one, so neither 21 nor 31 appears. The
    // second emission subscribes anew in the same way, which is why late is disposed before it and
    // the result is 12 alone.
    late = subject.Subscribe([&](int x) { calls.push_back(30 + x); });
  });
  second = subject.Subscribe([&](int v) { calls.push_back(20 + v); });
  subject.OnNext(1);
  EXPECT_EQ(calls, (std::vector<int>{11}));
  calls.clear();
  late.Dispose();
  subject.OnNext(2);
  EXPECT_EQ(calls, (std::vector<int>{12}));
}

TEST(Subject, VoidStreamAndBag) {
  Subject<> clicked;
  int count = 0;
  CompositeDisposable bag;
  clicked.Subscribe([&] { ++count; }).AddTo(bag);
  clicked.OnNext();
  bag.Dispose();
  clicked.OnNext();
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(clicked.HasObservers());
}

TEST(ReactiveProperty, HandsCurrentValueThenOnlyChanges) {
  ReactiveProperty<int> property(5);
  std::vector<int> seen;
  Disposable subscription = property.Subscribe([&](int v) { seen.push_back(v); });
  property.SetValue(5);
  property.SetValue(6);
  // Setting 5 again was silent because the value did not change; this call notifies although 6 is
  // already held.
  property.SetValueAndForceNotify(6);
  EXPECT_EQ(seen, (std::vector<int>{5, 6, 6}));
}

TEST(Operators, WhereSelectFirstAndCombineLatest) {
  Subject<int> numbers;
  ReactiveProperty<bool> flag(false);
  std::vector<int> filtered;
  std::vector<int> first;
  std::vector<int> combined;
  Disposable a = numbers.AsObservable().Where([](int v) { return v % 2 == 0; }).Select([](int v) { return v * 10; })
                     .Subscribe([&](int v) { filtered.push_back(v); });
  Disposable b = numbers.AsObservable().First().Subscribe([&](int v) { first.push_back(v); });
  Disposable c = engine::CombineLatest(numbers.AsObservable(), flag.AsObservable(),
                                       [](int n, bool f) { return f ? n : -n; })
                     .Subscribe([&](int v) { combined.push_back(v); });
  numbers.OnNext(1);
  numbers.OnNext(2);
  flag.SetValue(true);
  EXPECT_EQ(filtered, (std::vector<int>{20}));
  EXPECT_EQ(first, (std::vector<int>{1}));
  // Nothing is combined until numbers has sent a value, though the flag holds one from the start.
  // The flag's change then reuses the latest number, turning -2 into 2.
  EXPECT_EQ(combined, (std::vector<int>{-1, -2, 2}));
}

TEST(Operators, FirstOfAPropertyTakesItsCurrentValue) {
  ReactiveProperty<int> property(3);
  std::vector<int> seen;
  // The property hands out 3 during Subscribe, which uses up First, so the later 4 is not seen.
  Disposable d = property.AsObservable().First().Subscribe([&](int v) { seen.push_back(v); });
  property.SetValue(4);
  EXPECT_EQ(seen, (std::vector<int>{3}));
}

}  // namespace
