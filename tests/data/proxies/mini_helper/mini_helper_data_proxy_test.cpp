/*
 * Checks the running total of withheld dollars: it grows by positive amounts, shrinks no further
 * than zero, can be reset, and is independent of the game state. One test records the values a
 * subscriber hears, the others look at the total after refused amounts and after pushes.
 */
#include "data/proxies/mini_helper/mini_helper_data_proxy.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "utils/invalid_operation.h"

namespace {

using Data::DataProxy::MiniHelper::MiniHelperDataProxy;

TEST(MiniHelperDataProxyTest, WithheldDollarsGrowShrinkAndNeverGoBelowZero) {
  MiniHelperDataProxy helper;
  std::vector<double> heard;
  engine::Disposable subscription =
      helper.WithheldDollars().Subscribe([&](const BigNumber& value) { heard.push_back(value.ToDouble()); });

  helper.AddToWithheldDollars(BigNumber(100.0));
  helper.AddToWithheldDollars(BigNumber(1500.0));
  EXPECT_DOUBLE_EQ(helper.WithheldDollars().Value().ToDouble(), 1600);
  helper.RemoveFromWithheldDollars(BigNumber(600.0));
  EXPECT_DOUBLE_EQ(helper.WithheldDollars().Value().ToDouble(), 1000);
  // Removing 1500 from 1000 gives zero, not -500, and is not refused. The same happens further
  // down with 150 from 100.
  helper.RemoveFromWithheldDollars(BigNumber(1500.0));
  EXPECT_TRUE(helper.WithheldDollars().Value().isZero());
  helper.AddToWithheldDollars(BigNumber(100.0));
  helper.RemoveFromWithheldDollars(BigNumber(150.0));
  EXPECT_TRUE(helper.WithheldDollars().Value().isZero());
  helper.AddToWithheldDollars(BigNumber(20.0));
  helper.ResetWithheldDollars();
  EXPECT_TRUE(helper.WithheldDollars().Value().isZero());
  // The leading 0 is the current value, delivered on subscribing. After it comes one value per
  // call, already clamped.
  EXPECT_EQ(heard, (std::vector<double>{0, 100, 1600, 1000, 0, 100, 0, 20, 0}));
}

TEST(MiniHelperDataProxyTest, OnlyPositiveAmountsCanBeWithheld) {
  MiniHelperDataProxy helper;
  helper.AddToWithheldDollars(BigNumber(5.0));
  EXPECT_THROW(helper.AddToWithheldDollars(BigNumber(0.0)), Utils::InvalidOperation);
  EXPECT_THROW(helper.AddToWithheldDollars(BigNumber(-1.0)), Utils::InvalidOperation);
  // NaN is the awkward case, as it is neither above nor below zero. It must be refused too, or it
  // would spoil the total of 5 for good.
  EXPECT_THROW(helper.AddToWithheldDollars(BigNumber::FromRaw(std::numeric_limits<double>::quiet_NaN(), 0)),
               Utils::InvalidOperation);
  EXPECT_DOUBLE_EQ(helper.WithheldDollars().Value().ToDouble(), 5);
}

TEST(MiniHelperDataProxyTest, PushesLeaveTheWithheldDollarsAlone) {
  MiniHelperDataProxy helper;
  int changes = 0;
  engine::Disposable subscription = helper.GameStateChanged().Subscribe([&] { ++changes; });
  helper.AddToWithheldDollars(BigNumber(7.0));
  auto state = Data::Models::GameStateModel::CreateEmptyGameStateModel();
  // Neither the push nor the clear may touch the 7 dollars, and neither raises a change notice.
  helper.UpdateData(*state);
  helper.ClearData();
  EXPECT_DOUBLE_EQ(helper.WithheldDollars().Value().ToDouble(), 7);
  EXPECT_EQ(changes, 0);
}

}  // namespace
