/*
 * Borrows and returns audio sources through a pool. Get hands out the source released last, or
 * makes a new one when none is free, and Release takes back only sources that this pool made and
 * that are not already free. Settings on a source survive the round trip, so a borrower must set
 * what it relies on.
 */
#include <gtest/gtest.h>

#include "audio_test_helpers.h"
#include "support/log_capture.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_source_pool.h"
#include "support/log_expectations.h"

namespace {

using engine::AudioEngine;
using engine::AudioSourcePool;

TEST(AudioSourcePool, GrowsWhenEmptyAndHandsOutTheLastReleasedFirst) {
  AudioEngine engine;
  AudioSourcePool pool(engine);
  EXPECT_EQ(pool.CreatedCount(), 0);
  auto& first = pool.Get();
  auto& second = pool.Get();
  EXPECT_NE(&first, &second);
  EXPECT_EQ(pool.CreatedCount(), 2);

  first.SetVolume(0.3f);
  pool.Release(first);
  EXPECT_EQ(pool.FreeCount(), 1);
  auto& again = pool.Get();
  EXPECT_EQ(&again, &first);
  EXPECT_FLOAT_EQ(again.Volume(), 0.3f);  // not reset
  auto& third = pool.Get();
  EXPECT_NE(&third, &first);
  EXPECT_NE(&third, &second);
  EXPECT_EQ(pool.CreatedCount(), 3);

  AudioSourcePool prefilled(engine, 2);
  EXPECT_EQ(prefilled.CreatedCount(), 2);
  // Sources made up front count as created and as free at once.
  EXPECT_EQ(prefilled.FreeCount(), 2);
}

TEST(AudioSourcePool, RefusesDoubleAndForeignReleases) {
  support::ExpectLog(engine::LogLevel::Error, "AudioSourcePool: refused a source ");
  support::LogCapture log;
  AudioEngine engine;
  AudioSourcePool pool(engine);
  AudioSourcePool other(engine);
  auto& source = pool.Get();
  pool.Release(source);
  pool.Release(source);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, "released twice"));
  // Listing the source twice would let two later Get calls hand the same one to two users.
  EXPECT_EQ(pool.FreeCount(), 1);
  // The source comes from the first pool, so the second must refuse it and its free list stays
  // empty.
  other.Release(pool.Get());
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, "did not make"));
  EXPECT_EQ(other.FreeCount(), 0);
}

}  // namespace
