/*
 * Checks percent-encoding and the two halves of opening a link. Url is tested with a recording
 * launcher that notes the argument list and returns a chosen result, so no program starts.
 * SpawnUrlLauncher is tested with real child processes, whose exit codes show what arguments they
 * received.
 */
#include "engine/services/url.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/spawn_url_launcher.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class UrlTest : public EngineTest {};

TEST_F(UrlTest, EscapeKeepsUnreservedCharactersAndEncodesEveryOtherByte) {
  struct Case {
    const char* text;
    const char* escaped;
  };
  // A space becomes %20 rather than a plus sign, and the percent sign is itself encoded, so a
  // literal "%" in the text cannot be read as the start of an escape.
  for (const Case& c : {
           Case{"", ""},
           Case{"AZaz09-_.~", "AZaz09-_.~"},
           Case{"Bubble Shooter", "Bubble%20Shooter"},
           Case{"a+b=c&d", "a%2Bb%3Dc%26d"},
           Case{"100%", "100%25"},
           Case{"mail@x.org/?#", "mail%40x.org%2F%3F%23"},
           Case{"line\nbreak", "line%0Abreak"},
           Case{"caf\xC3\xA9", "caf%C3%A9"},  // each UTF-8 byte, upper-case hex
       }) {
    EXPECT_EQ(Url::Escape(c.text), c.escaped) << c.text;
  }
}

TEST_F(UrlTest, OpenHandsTheLinkAsOneArgumentToTheOpener) {
  auto recorder = std::make_unique<RecordingUrlLauncher>();
  // The raw pointer is taken before the move, because the unique_ptr is empty once Url owns the
  // launcher.
  RecordingUrlLauncher* launcher = recorder.get();
  Url::SetLauncher(std::move(recorder));

  const std::string mail = "mailto:help@example.org?subject=" + Url::Escape("Level 12; stuck & \"sad\"");
  EXPECT_TRUE(Url::Open("https://example.org/game?id=1&x=$(reboot)"));
  EXPECT_TRUE(Url::Open(mail));
  Url::SetProgram("my-opener");
  // The launcher's failure becomes Open's result, yet the attempt is still recorded as the third
  // launch.
  launcher->SetResult(false);
  EXPECT_FALSE(Url::Open("https://example.org"));

  Log::SetStderrEnabled(false);
  // An empty link is refused before it reaches the launcher, so the record stays at three.
  EXPECT_FALSE(Url::Open(""));
  EXPECT_THAT(launcher->launches(),
              ElementsAre(ElementsAre("xdg-open", "https://example.org/game?id=1&x=$(reboot)"),
                          ElementsAre("xdg-open", "mailto:help@example.org?subject=Level%2012%3B%20stuck%20%26%20%22sad%22"),
                          ElementsAre("my-opener", "https://example.org")));

  ResetProcessState();
  EXPECT_EQ(Url::program(), "xdg-open");
}

TEST_F(UrlTest, SpawnPassesTheArgumentVectorUntouchedByAnyShell) {
  // test(1) exits 0 only when the two words are equal: the arguments arrived one by one, as given.
  SpawnUrlLauncher launcher;
  // A shell would split this word or act on its characters, and the comparison with itself would
  // then fail.
  const std::string tricky = "a b;$(exit 3)|'\"*";
  // Each child is awaited before the next launch, which would reap it unseen.
  EXPECT_TRUE(launcher.Launch({"test", tricky, "=", tricky}));
  EXPECT_THAT(launcher.WaitAll(), ElementsAre(0));
  // The unequal pair proves that the check can fail, so the 0 above is a real match.
  EXPECT_TRUE(launcher.Launch({"test", "a b", "=", "a"}));
  EXPECT_THAT(launcher.WaitAll(), ElementsAre(1));
  EXPECT_TRUE(launcher.Launch({"/bin/true", "https://example.org"}));
  EXPECT_THAT(launcher.WaitAll(), ElementsAre(0));

  Log::SetStderrEnabled(false);
  Log::Capture capture;
  // A missing program and an empty argument list both fail in Launch itself. Each logs one error
  // and leaves no child for WaitAll to report.
  EXPECT_FALSE(launcher.Launch({"/nonexistent/opener", "https://example.org"}));
  EXPECT_FALSE(launcher.Launch({}));
  EXPECT_EQ(capture.Count(Log::Level::Error), 2);
  EXPECT_TRUE(launcher.WaitAll().empty());
}

} // namespace
} // namespace engine::testing
