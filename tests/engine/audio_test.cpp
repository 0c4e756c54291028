/*
 * Exercises sounds, playlists and volume fades through the static Audio calls and compares them
 * with the text log of a recording backend. Looping sounds are tracked as voices by group and
 * owner, while one-shots are passed on and forgotten. Fades advance with game time, so tests step
 * frames and read the volume in between. Log lines are compared as whole strings, so a change in
 * their wording or number format fails here.
 */
#include "engine/audio/audio.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/time/time.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AudioTest : public EngineTest {
 protected:
  // Refers to the recorder's own list, not to a copy; call it again after each step instead of
  // keeping the reference.
  static const std::vector<std::string>& Calls() { return Audio::recorder().calls(); }
};

TEST_F(AudioTest, RecorderHearsEveryCallInOrderAndGroupsTakeTurnsWithVariations) {
  Audio::DefineGroup("pop", {"pop_a", "pop_b"});

  std::vector<std::string> variations;
  // Three plays over two variations, so the third wraps round to pop_a.
  for (int i = 0; i < 3; ++i) variations.push_back(Audio::PlaySound("pop").variationName);
  EXPECT_THAT(variations, ElementsAre("pop_a", "pop_b", "pop_a"));

  // A group nobody defined still plays, under its own name.
  SoundResult undefined = Audio::PlaySound("bubble_pop", 0.5f, 1.25f);
  EXPECT_TRUE(undefined.played);
  EXPECT_EQ(undefined.variationName, "bubble_pop");

  Audio::StartPlaylist("Main");
  Audio::StopPlaylist();
  Audio::StopPlaylist();  // not playing: nothing to tell the backend
  // The two numbers are those given to PlaySound, 1 when left out. The variation part is missing
  // for a group that was never defined.
  EXPECT_THAT(Calls(), ElementsAre("play pop v=1 p=1 variation=pop_a", "play pop v=1 p=1 variation=pop_b",
                                   "play pop v=1 p=1 variation=pop_a", "play bubble_pop v=0.5 p=1.25",
                                   "playlist start Main", "playlist stop"));
  EXPECT_FALSE(Audio::IsPlaying("pop"));  // one-shots are not tracked

  ResetProcessState();
  EXPECT_THAT(Calls(), IsEmpty());
  EXPECT_EQ(Audio::PlaySound("pop").variationName, "pop");  // the definition went too
}

TEST_F(AudioTest, LoopingVoicesStopByGroupAndOwner) {
  // The last argument makes the group loop, and that is what lets IsPlaying and StopSound find its
  // voices.
  Audio::DefineGroup("hum", {"hum_loop"}, true);
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  // The log names owners by instance id.
  const std::string aId = std::to_string(a->GetInstanceID());
  const std::string bId = std::to_string(b->GetInstanceID());

  // A component stands for its object: started through the transform, stopped through the object.
  Audio::PlaySound("hum", 1.0f, 1.0f, a->transform());
  Audio::PlaySound("hum", 1.0f, 1.0f, b);
  // With no owner this is a third, separate voice, logged as owner 0.
  Audio::PlaySound("hum");
  Audio::PlaySound("other", 1.0f, 1.0f, a);
  EXPECT_TRUE(Audio::IsPlaying("hum", a));
  EXPECT_TRUE(Audio::IsPlaying("hum", b->transform()));
  EXPECT_TRUE(Audio::IsPlaying("hum"));
  EXPECT_FALSE(Audio::IsPlaying("other", a));

  // Clears the play lines so that the checks below list stops alone.
  Audio::recorder().Clear();
  Audio::StopSound("hum", a);
  Audio::StopSound("hum", a);  // already stopped
  Audio::StopSound("other", a);  // a one-shot has nothing to stop
  EXPECT_THAT(Calls(), ElementsAre("stop hum variation=hum_loop owner=" + aId));
  EXPECT_FALSE(Audio::IsPlaying("hum", a));
  EXPECT_TRUE(Audio::IsPlaying("hum", b));
  EXPECT_TRUE(Audio::IsPlaying("hum"));

  // Leaving out the owner means the voice that has none, not every voice of the group: the one on
  // b plays on.
  Audio::StopSound("hum");
  EXPECT_FALSE(Audio::IsPlaying("hum"));
  EXPECT_TRUE(Audio::IsPlaying("hum", b));
  Audio::StopAllSounds();
  EXPECT_FALSE(Audio::IsPlaying("hum", b));
  // One stop line for each voice: by owner, without owner, then the one left for StopAllSounds.
  EXPECT_THAT(Calls(), ElementsAre("stop hum variation=hum_loop owner=" + aId, "stop hum variation=hum_loop owner=0",
                                   "stop hum variation=hum_loop owner=" + bId));
}

TEST_F(AudioTest, PlaylistFadeRunsOnGameTimeAndCompletesOnceAtTheEnd) {
  Audio::StartPlaylist("Main");
  EXPECT_TRUE(Audio::PlaylistIsPlaying());
  EXPECT_EQ(Audio::PlaylistName(), "Main");
  EXPECT_FLOAT_EQ(Audio::PlaylistVolume(), 1.0f);

  int completed = 0;
  Audio::FadePlaylistToVolume(0.0f, 1.0f, [&] { ++completed; });
  RunSeconds(0.5);
  // Half of a one-second fade from 1 to 0 gives 0.5. The tolerance allows for rounding as frame
  // times add up.
  EXPECT_NEAR(Audio::PlaylistVolume(), 0.5f, 1e-4f);
  EXPECT_NEAR(Audio::recorder().playlistVolume(), 0.5f, 1e-4f);
  EXPECT_EQ(completed, 0);

  // Counts on 60 frames a second: the remaining half second is 30 frames, so after 29 the fade is
  // still one short.
  RunFrames(29);
  EXPECT_EQ(completed, 0);
  RunFrames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(Audio::PlaylistVolume(), 0.0f);
  // Runs well past the end to show that the completion does not repeat.
  RunSeconds(2.0);
  EXPECT_EQ(completed, 1);
  // The recorder follows the volume on its way, but its log has just the start of the fade, with
  // target and length.
  EXPECT_THAT(Calls(), ElementsAre("playlist start Main", "playlist fade 0 1s"));

  // Frozen time holds the fade.
  Audio::FadePlaylistToVolume(1.0f, 1.0f, [&] { ++completed; });
  Time::SetTimeScale(0.0f);
  RunSeconds(2.0);
  EXPECT_FLOAT_EQ(Audio::PlaylistVolume(), 0.0f);
  Time::SetTimeScale(1.0f);
  // No fade time passed while frozen, so the full second is still needed to get from 0 to 1.
  RunSeconds(1.0);
  EXPECT_EQ(completed, 2);
  EXPECT_FLOAT_EQ(Audio::PlaylistVolume(), 1.0f);
}

TEST_F(AudioTest, InterruptedFadesNeverCompleteAndCompletionsMayChain) {
  Audio::StartPlaylist("Main");
  std::vector<std::string> done;

  Audio::FadePlaylistToVolume(0.0f, 1.0f, [&] { done.push_back("replaced"); });
  RunSeconds(0.5);
  // Takes over from the first fade halfway, and "replaced" never reaches the list.
  Audio::FadePlaylistToVolume(0.2f, 0.5f, [&] {
    done.push_back("down");
    // Started from inside a completion, so the finished fade must be cleared before its callback
    // runs; clearing it afterwards would wipe out this new one.
    Audio::FadePlaylistToVolume(0.8f, 0.5f, [&] { done.push_back("up"); });
  });
  RunSeconds(0.5);
  EXPECT_THAT(done, ElementsAre("down"));
  // The chained fade exists by now but has not moved the volume yet, so it reads exactly 0.2.
  EXPECT_FLOAT_EQ(Audio::PlaylistVolume(), 0.2f);
  RunSeconds(0.5);
  EXPECT_THAT(done, ElementsAre("down", "up"));
  EXPECT_FLOAT_EQ(Audio::PlaylistVolume(), 0.8f);

  Audio::FadePlaylistToVolume(0.0f, 1.0f, [&] { done.push_back("stopped"); });
  RunSeconds(0.25);
  // The fade is a quarter through here, and its callback stays silent through the two seconds
  // below.
  Audio::StopPlaylist();
  Audio::FadePlaylistToVolume(0.5f, 0.0f, [&] { done.push_back("instant"); });  // no length: at once
  EXPECT_FLOAT_EQ(Audio::PlaylistVolume(), 0.5f);
  RunSeconds(2.0);
  EXPECT_THAT(done, ElementsAre("down", "up", "instant"));
  EXPECT_FALSE(Audio::PlaylistIsPlaying());
  // Stopping keeps the playlist's name, and the volume could still be set while stopped.
  EXPECT_EQ(Audio::PlaylistName(), "Main");

  Log::SetStderrEnabled(false);
  Log::Capture capture;
  // The exception must be caught and logged once; if it got out of RunSeconds it would end the
  // test. The volume reaches its target all the same.
  Audio::FadePlaylistToVolume(1.0f, 0.1f, [] { throw std::runtime_error("bad completion"); });
  RunSeconds(0.5);
  EXPECT_EQ(capture.Count(Log::Level::Error, "bad completion"), 1);
  EXPECT_FLOAT_EQ(Audio::PlaylistVolume(), 1.0f);
}

// Counts plays and ignores all other calls. The counter belongs to the caller, so it can still be
// read after the backend is replaced, and it must outlive the backend.
class CountingBackend final : public AudioBackend {
 public:
  explicit CountingBackend(int* plays) : plays_(plays) {}
  void Play(const SoundVoice&) override { ++*plays_; }
  void Stop(const SoundVoice&) override {}
  void StartPlaylist(const std::string&) override {}
  void StopPlaylist() override {}
  void BeginPlaylistFade(float, float) override {}
  void SetPlaylistVolume(float) override {}

 private:
  int* plays_;
};

TEST_F(AudioTest, AnInstalledBackendTakesTheCallsUntilRemoved) {
  int plays = 0;
  Audio::SetBackend(std::make_unique<CountingBackend>(&plays));
  Audio::PlaySound("pop");
  EXPECT_EQ(plays, 1);
  // An installed backend takes the recorder's place; the two do not both hear the call.
  EXPECT_THAT(Calls(), IsEmpty());

  // Null puts the recorder back, so the next play lands in its log and the count stays at 1.
  Audio::SetBackend(nullptr);
  Audio::PlaySound("pop");
  EXPECT_EQ(plays, 1);
  EXPECT_THAT(Calls(), ElementsAre("play pop v=1 p=1"));
}

} // namespace
} // namespace engine::testing
