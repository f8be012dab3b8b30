// Whether the user is in a call: unknown without a media server or without a listener, and then
// a microphone or a camera another program takes is a call until that program ends, while sound
// played, sound recorded from the speaker and video no one takes are none. Each change is heard
// from the event loop. The desktop runs its own PipeWire and WirePlumber
// (tests/desktop/media-server.sh).
#include "ContractHarness.h"

namespace {

class TCallListener {
public:
  TCallListener() {
    Platform().Call->SetOnChange([this] {
      ++Heard;
      Last = Platform().Call->State();
    });
  }
  ~TCallListener() { Platform().Call->SetOnChange(nullptr); }
  TCallListener(const TCallListener&) = delete;
  TCallListener& operator=(const TCallListener&) = delete;

  int Heard = 0;
  TCallState Last = TCallState::Unknown;
};

// Runs until the state is AState and the listener has heard it.
bool Reaches(TContractHarness& AH, TCallListener& AListener, TCallState AState) {
  return AH.RunUntil([&] { return Platform().Call->State() == AState && AListener.Last == AState; },
                     20000);
}

bool WatchesNothing(const TCallWatch& AWatch) {
  return AWatch.Through.isEmpty() && !AWatch.Microphone && !AWatch.Camera && !AWatch.Screen;
}

TEST_P(CallStateContract, UnknownWithoutAMediaServerAndAgainOnceItGoes) {
  TCallListener Listener;
  ASSERT_TRUE(H->RunUntil([] { return Platform().Call->State() == TCallState::Unknown; }, 20000));
  EXPECT_TRUE(WatchesNothing(Platform().Call->Watched()));
  if (!H->StartMediaServer()) {
    GTEST_SKIP() << "no media server on this platform";
  }
  ASSERT_TRUE(Reaches(*H, Listener, TCallState::None));
  const TCallWatch Watch = Platform().Call->Watched();
  EXPECT_FALSE(Watch.Through.isEmpty());
  EXPECT_TRUE(Watch.Microphone && Watch.Camera && Watch.Screen);

  ASSERT_TRUE(H->StartStream(TMediaStream::Microphone));
  ASSERT_TRUE(Reaches(*H, Listener, TCallState::InCall));
  const int Before = Listener.Heard;
  H->StopMediaServer();
  EXPECT_TRUE(Reaches(*H, Listener, TCallState::Unknown)) << "a call the server took with it";
  EXPECT_GT(Listener.Heard, Before);
  EXPECT_TRUE(WatchesNothing(Platform().Call->Watched()));
}

TEST_P(CallStateContract, WatchingBeginsWithAListenerAndEndsWithIt) {
  if (!H->StartMediaServer()) {
    GTEST_SKIP() << "no media server on this platform";
  }
  ASSERT_TRUE(H->StartStream(TMediaStream::Microphone));
  EXPECT_EQ(Platform().Call->State(), TCallState::Unknown);
  EXPECT_TRUE(WatchesNothing(Platform().Call->Watched()));
  for (int Round = 0; Round < 2; ++Round) {
    SCOPED_TRACE(Round);
    {
      TCallListener Listener;
      EXPECT_TRUE(Reaches(*H, Listener, TCallState::InCall));
    }
    EXPECT_EQ(Platform().Call->State(), TCallState::Unknown) << "no one listens";
    EXPECT_TRUE(WatchesNothing(Platform().Call->Watched()));
  }
  H->StopMediaServer();
}

TEST_P(CallStateContract, AMicrophoneOrCameraTakenIsACallUntilTheProgramEnds) {
  TCallListener Listener;
  if (!H->StartMediaServer()) {
    GTEST_SKIP() << "no media server on this platform";
  }
  ASSERT_TRUE(Reaches(*H, Listener, TCallState::None));
  for (const TMediaStream Stream : {TMediaStream::Microphone, TMediaStream::Camera}) {
    SCOPED_TRACE(int(Stream));
    const int Before = Listener.Heard;
    ASSERT_TRUE(H->StartStream(Stream));
    EXPECT_TRUE(Reaches(*H, Listener, TCallState::InCall));
    EXPECT_GT(Listener.Heard, Before);
    H->StopStream(Stream);
    EXPECT_TRUE(Reaches(*H, Listener, TCallState::None));
  }
  H->StopMediaServer();
}

TEST_P(CallStateContract, SoundPlayedOrRecordedFromTheSpeakerAndVideoNoOneTakesAreNoCall) {
  TCallListener Listener;
  if (!H->StartMediaServer()) {
    GTEST_SKIP() << "no media server on this platform";
  }
  ASSERT_TRUE(Reaches(*H, Listener, TCallState::None));
  for (const TMediaStream Stream :
       {TMediaStream::Playback, TMediaStream::PlaybackRecording, TMediaStream::VideoOffered}) {
    ASSERT_TRUE(H->StartStream(Stream)) << int(Stream);
  }
  // A microphone taken after them, and let go: the state the three leave behind shows then.
  ASSERT_TRUE(H->StartStream(TMediaStream::Microphone));
  ASSERT_TRUE(Reaches(*H, Listener, TCallState::InCall));
  H->StopStream(TMediaStream::Microphone);
  EXPECT_TRUE(Reaches(*H, Listener, TCallState::None));
  H->StopMediaServer();
}

} // namespace
