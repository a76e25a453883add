#include "engine/backends/desktop/notification_text.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(NotificationTextTest, TextsLeaveTheGameAsValidSingleLineUtf8OfBoundedLength) {
  struct Case {
    std::string text;
    std::size_t maxBytes;
    std::string plain;
  };
  const Case cases[] = {
      {"Your tokens are piling up!", 512, "Your tokens are piling up!"},
      {"two\nlines\tand\x7f" "del", 512, "two lines and del"},
      {"caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\xaa\x99", 512, "caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\xaa\x99"},
      // A stray continuation byte, a lead byte with nothing after it, an overlong '/', a surrogate.
      {"a\x80" "b\xc3", 512, "a?b?"},
      {"\xc0\xaf|\xed\xa0\x80", 512, "??|???"},
      // Cut at the limit, never inside a character.
      {"ab\xc3\xa9", 3, "ab"},
      {"abcdef", 4, "abcd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(engine::PlainNotificationText(c.text, c.maxBytes), c.plain);
  }
}

TEST(NotificationTextTest, BodiesShowMarkupAsTextAndCommandArgumentsKeepTheirDollars) {
  EXPECT_EQ(engine::NotificationBodyText("<b>Win</b> & spin"), "&lt;b&gt;Win&lt;/b&gt; &amp; spin");
  EXPECT_EQ(engine::ServiceManagerArgument("Earn $1K, not ${HOME}"), "Earn $$1K, not $${HOME}");
}

}  // namespace
