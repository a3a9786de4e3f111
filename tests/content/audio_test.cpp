// The staged sound effects and music. Every effect is a short, clean
// 22050 Hz clip; every track loads, plays to its end within the length a
// looping game track should have, is heard all the way, keeps some of its
// level above 2 kHz and ends softly, so that the restart does not click.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/harness/harness.h"

namespace {

const std::string GameDir = PUSHWRIGHT_GAMEDIR;
const int Rate = 22050;
const int FullScale = 32767;

// SDL and the mixer opened as the game opens them, on one audio driver.
class MixerSession {
 public:
  explicit MixerSession(const char* driver) {
    const char* old = getenv("SDL_AUDIODRIVER");
    previous = old ? old : "";
    setenv("SDL_AUDIODRIVER", driver, 1);
    open = SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(22050, AUDIO_S16, 2, 1024) == 0;
  }
  ~MixerSession() {
    Mix_CloseAudio();
    SDL_Quit();
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  }
  MixerSession(const MixerSession&) = delete;
  MixerSession& operator=(const MixerSession&) = delete;

  bool open = false;

 private:
  std::string previous;
};

struct EffectCase {
  const char* file;
  double maxSeconds;
};

void PrintTo(const EffectCase& effect, std::ostream* out) { *out << effect.file; }

const EffectCase Effects[] = {
    {"drop.wav", 0.5}, {"menu.wav", 0.2}, {"select.wav", 0.2}, {"error.wav", 0.5}, {"stageend.wav", 2.0},
};

// The samples of a WAV file as SDL reads it, with its format.
struct Clip {
  SDL_AudioSpec audio{};
  std::vector<Sint16> samples;
  bool loaded = false;
};

Clip LoadClip(const std::string& path) {
  Clip clip;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &clip.audio, &buffer, &length)) return clip;
  clip.loaded = true;
  if (clip.audio.format == AUDIO_S16LSB) {
    clip.samples.resize(length / 2);
    memcpy(clip.samples.data(), buffer, clip.samples.size() * 2);
  }
  SDL_FreeWAV(buffer);
  return clip;
}

class EffectTest : public testing::TestWithParam<EffectCase> {};

TEST_P(EffectTest, IsAShortCleanClipTheMixerLoads) {
  const std::string path = GameDir + "/sound/" + GetParam().file;
  Clip clip = LoadClip(path);
  ASSERT_TRUE(clip.loaded) << path;
  EXPECT_EQ(clip.audio.freq, Rate);
  ASSERT_EQ(clip.audio.format, AUDIO_S16LSB);
  ASSERT_GT(clip.audio.channels, 0);
  ASSERT_FALSE(clip.samples.empty());

  const double seconds = double(clip.samples.size()) / clip.audio.channels / Rate;
  EXPECT_GT(seconds, 0.03);
  EXPECT_LE(seconds, GetParam().maxSeconds);

  int peak = 0;
  double sum = 0;
  for (Sint16 s : clip.samples) {
    peak = std::max(peak, std::abs(int(s)));
    sum += s;
  }
  EXPECT_LT(peak, FullScale * 97 / 100) << "clips";
  EXPECT_GT(peak, FullScale / 10) << "too quiet to hear";
  EXPECT_LT(std::fabs(sum / clip.samples.size()), peak / 100.0) << "DC offset";
  // Starts from silence and has died away over its last millisecond: no
  // click at either end.
  EXPECT_LE(std::abs(int(clip.samples.front())), peak / 50);
  const size_t lastMillisecond = clip.audio.channels * Rate / 1000;
  int tail = 0;
  for (size_t i = clip.samples.size() - lastMillisecond; i < clip.samples.size(); i++)
    tail = std::max(tail, std::abs(int(clip.samples[i])));
  EXPECT_LE(tail, peak / 10) << "cut off";

  MixerSession mixer("dummy");
  ASSERT_TRUE(mixer.open) << SDL_GetError();
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  ASSERT_NE(chunk, nullptr) << Mix_GetError();
  EXPECT_GT(chunk->alen, 0u);
  Mix_FreeChunk(chunk);
}

INSTANTIATE_TEST_SUITE_P(Sound, EffectTest, testing::ValuesIn(Effects),
                         [](const testing::TestParamInfo<EffectCase>& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

TEST(Sound, EffectsDifferFromEachOther) {
  std::vector<std::vector<Sint16>> clips;
  for (const EffectCase& effect : Effects) clips.push_back(LoadClip(GameDir + "/sound/" + effect.file).samples);
  for (size_t a = 0; a < clips.size(); a++)
    for (size_t b = a + 1; b < clips.size(); b++)
      EXPECT_NE(clips[a], clips[b]) << Effects[a].file << " and " << Effects[b].file;
}

double Rms(const std::vector<Sint16>& samples) {
  double sum = 0;
  for (Sint16 s : samples) sum += double(s) * s;
  return std::sqrt(sum / std::max<size_t>(1, samples.size()));
}

// No effect stands out: the loudest and the softest lie within 3 dB.
TEST(Sound, EffectsAreEquallyLoud) {
  double loudest = -1e9, softest = 1e9;
  for (const EffectCase& effect : Effects) {
    std::vector<Sint16> samples = LoadClip(GameDir + "/sound/" + effect.file).samples;
    ASSERT_FALSE(samples.empty()) << effect.file;
    double level = 20 * std::log10(Rms(samples) / FullScale);
    loudest = std::max(loudest, level);
    softest = std::min(softest, level);
  }
  EXPECT_LE(loudest - softest, 3.0);
}

// The power spectrum of the first 4096 samples, Hann windowed, by a plain DFT.
std::vector<double> PowerSpectrum(const std::vector<Sint16>& samples) {
  const size_t size = 4096;
  std::vector<double> window(size, 0.0), power(size / 2, 0.0);
  for (size_t n = 0; n < size && n < samples.size(); n++)
    window[n] = samples[n] * (0.5 - 0.5 * std::cos(2 * M_PI * n / size));
  for (size_t k = 1; k < size / 2; k++) {
    double re = 0, im = 0;
    for (size_t n = 0; n < size; n++) {
      const double angle = 2 * M_PI * double((k * n) % size) / size;
      re += window[n] * std::cos(angle);
      im -= window[n] * std::sin(angle);
    }
    power[k] = re * re + im * im;
  }
  return power;
}

// The refusal is a rounded tone, not a buzz: its overtones above the second
// harmonic carry under 2% of its energy (a square wave's carry 19%).
TEST(Sound, TheErrorSoundIsRoundNotABuzz) {
  Clip clip = LoadClip(GameDir + "/sound/error.wav");
  ASSERT_EQ(clip.audio.channels, 1);
  std::vector<double> power = PowerSpectrum(clip.samples);
  size_t fundamental = std::max_element(power.begin(), power.end()) - power.begin();
  double total = 0, overtones = 0;
  for (size_t k = 0; k < power.size(); k++) {
    total += power[k];
    if (k * 2 > fundamental * 5) overtones += power[k];
  }
  ASSERT_GT(total, 0);
  EXPECT_LT(overtones / total, 0.02) << "fundamental " << fundamental * Rate / 4096 << " Hz";
}

// What the mixer rendered since the track started, as the sum of squares of
// each 50 ms block, and the frame at which the track ended. Written on the
// audio thread under its lock.
const int BlockFrames = Rate / 20;

// A second-order high-pass at 2 kHz (the usual biquad with Q = 1/sqrt 2):
// what a small speaker carries of a track.
struct HighPass {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  HighPass() {
    const double w = 2 * M_PI * 2000.0 / Rate, alpha = std::sin(w) / std::sqrt(2.0);
    const double c = std::cos(w), a0 = 1 + alpha;
    b0 = (1 + c) / 2 / a0;
    b1 = -(1 + c) / a0;
    b2 = b0;
    a1 = -2 * c / a0;
    a2 = (1 - alpha) / a0;
  }
  double Filter(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

struct Meter {
  long frames = 0;
  long endFrame = -1;
  int peak = 0;
  std::vector<double> squares;
  HighPass highPass;
  double brightSquares = 0;  // of the mono mix above 2 kHz
  double monoSquares = 0;

  double Rms(size_t firstBlock, size_t blocks) const {
    double sum = 0;
    for (size_t i = firstBlock; i < firstBlock + blocks && i < squares.size(); i++) sum += squares[i];
    return std::sqrt(sum / (blocks * BlockFrames));
  }
};

Meter* ActiveMeter = nullptr;

void Measure(void*, Uint8* stream, int length) {
  Meter& meter = *ActiveMeter;
  if (meter.endFrame >= 0) return;
  const Sint16* samples = reinterpret_cast<const Sint16*>(stream);
  for (int i = 0; i + 1 < length / 2; i += 2) {
    const double left = samples[i], right = samples[i + 1];
    const size_t block = meter.frames / BlockFrames;
    if (meter.squares.size() <= block) meter.squares.resize(block + 1, 0.0);
    meter.squares[block] += (left * left + right * right) / 2;
    const double mono = (left + right) / 2, bright = meter.highPass.Filter(mono);
    meter.monoSquares += mono * mono;
    meter.brightSquares += bright * bright;
    meter.peak = std::max({meter.peak, std::abs(samples[i]), std::abs(samples[i + 1])});
    meter.frames++;
  }
}

void OnTrackFinished() { ActiveMeter->endFrame = ActiveMeter->frames; }

std::vector<std::string> MusicFiles() {
  std::vector<std::string> names;
  if (DIR* directory = opendir((GameDir + "/music").c_str())) {
    while (dirent* entry = readdir(directory))
      if (entry->d_name[0] != '.') names.push_back(entry->d_name);
    closedir(directory);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Music, TitleIsAFourChannelProTrackerModule) {
  std::string bytes = harness::ReadBytes(GameDir + "/music/title.mod");
  ASSERT_GT(bytes.size(), 1084u);
  EXPECT_EQ(bytes.substr(1080, 4), "M.K.");
}

// A long evening's music: the title tune and at least six game tracks of two
// to three minutes each (the game restarts a track that ends).
TEST(Music, EveryTrackPlaysToItsEndAndIsHeardThroughout) {
  std::vector<std::string> tracks = MusicFiles();
  EXPECT_NE(std::find(tracks.begin(), tracks.end(), "title.mod"), tracks.end());
  EXPECT_GE(tracks.size(), 7u) << "the title and at least six game tracks";

  // The disk driver renders as fast as it can into a file nobody reads.
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  MixerSession mixer("disk");
  ASSERT_TRUE(mixer.open) << SDL_GetError();
  Meter meter;
  ActiveMeter = &meter;
  Mix_SetPostMix(Measure, nullptr);
  Mix_HookMusicFinished(OnTrackFinished);

  for (const std::string& name : tracks) {
    SCOPED_TRACE(name);
    Mix_Music* music = Mix_LoadMUS((GameDir + "/music/" + name).c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    SDL_LockAudio();
    meter = Meter();
    Mix_PlayMusic(music, 0);
    SDL_UnlockAudio();
    for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < 60000;) {
      SDL_LockAudio();
      const bool done = meter.endFrame >= 0 || meter.frames > 200L * Rate;
      SDL_UnlockAudio();
      if (done) break;
      SDL_Delay(2);
    }
    Mix_HaltMusic();
    Mix_FreeMusic(music);

    SDL_LockAudio();
    const Meter result = meter;
    SDL_UnlockAudio();
    if (result.endFrame < 0) {
      ADD_FAILURE() << "still playing after 200 s";
      continue;
    }
    const double seconds = double(result.endFrame) / Rate;
    EXPECT_GE(seconds, name == "title.mod" ? 40.0 : 120.0);
    EXPECT_LE(seconds, 180.0);
    const double brightness = std::sqrt(result.brightSquares / result.monoSquares);
    // Some of its level lies above 2 kHz, where a small speaker still carries it.
    EXPECT_GT(brightness, 0.10) << "dull";
    EXPECT_LT(result.peak, FullScale * 97 / 100) << "clips";

    const size_t blocks = result.endFrame / BlockFrames;  // whole blocks before the end
    const double rms = result.Rms(0, blocks);
    EXPECT_GT(rms, FullScale * 0.03) << "too quiet";
    // Every whole second is heard; the last one may be the closing fade.
    for (size_t second = 0; second + 1 < blocks / 20; second++)
      EXPECT_GT(result.Rms(second * 20, 20), FullScale * 0.005) << "silent at " << second << " s";
    // The track has died away by its end: its last 50 ms are soft.
    ASSERT_GE(blocks, 1u);
    EXPECT_LT(result.Rms(blocks - 1, 1), rms * 0.25) << "ends abruptly";
  }
  Mix_HookMusicFinished(nullptr);
  Mix_SetPostMix(nullptr, nullptr);
  ActiveMeter = nullptr;
}

}  // namespace
