// The game's sounds: every clip the code, the templates, the skeletons they name and the kinds of map
// play has its file, and every file is a clip the generator wrote (44,100 Hz mono, an effect a short
// 16-bit WAV, a music an Ogg Vorbis loop that is long, quiet and seamless; not silent, not clipped).
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/resources/Resources.h"
#include "gamedata/LoaderFixture.h"
#include "world/CollectArea.h"
#include "world/MapScript.h"

namespace {

namespace fs = std::filesystem;

class Sounds : public testing_support::RealContentTest {
protected:
    std::map<std::string, std::set<std::string>> named;  // clip name -> where it is named

    void name(const std::string& clip, const std::string& where) {
        if (!clip.empty()) named[clip].insert(where);
    }

    // The names in the code's string literals ("au_Click", "bgm_Cave"), comment lines left out.
    void fromCode() {
        const std::regex literal(R"re("((au|bgm)_[A-Za-z0-9_]+)")re");
        for (auto& e : fs::recursive_directory_iterator(fs::path(ASHVALE_SOURCE_DIR) / "src")) {
            if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
            std::ifstream in(e.path());
            std::string line;
            for (int no = 1; std::getline(in, line); ++no) {
                const auto text = line.find_first_not_of(" \t");
                if (text != std::string::npos && line.compare(text, 2, "//") == 0) continue;
                for (std::sregex_iterator m(line.begin(), line.end(), literal), end; m != end; ++m)
                    name((*m)[1],
                         fs::relative(e.path(), ASHVALE_SOURCE_DIR).generic_string() + ":" + std::to_string(no));
            }
        }
    }

    void fromTemplates() {
        eachTemplate([this](const std::string& path, engine::GameObject& built) {
            for (auto* source : built.getComponentsInChildren<engine::AudioSource>(true))
                if (const auto& clip = source->clip()) {
                    const std::string& p = clip->path();
                    name(p.rfind("audio/", 0) == 0 ? p.substr(6) : p, path + ": " + source->gameObject().name());
                }
            for (auto* spot : built.getComponentsInChildren<CollectArea>(true))
                name(spot->m_audio, path + ": " + spot->gameObject().name());
        });
        for (const auto& [skeleton, where] : skeletonsNamed()) {
            auto data = engine::SkeletonData::load(eng.resources(), skeleton);
            ASSERT_NE(data, nullptr) << where << " names the skeleton " << skeleton;
            for (const auto& a : data->animations())
                for (const auto& ev : a.events)
                    if (ev.name == "playsound")
                        name(ev.stringValue, skeleton + " (" + where + "): animation " + a.name);
        }
    }
};

TEST_F(Sounds, EverySoundTheGamePlaysExists) {
    fromCode();
    fromTemplates();
    for (int32_t kind = MapType_none; kind < MapType_max; ++kind)
        if (const char* music = MapScript::musicOf(static_cast<MapType>(kind)))
            name(music, "the music of map kind " + std::to_string(kind));
    for (const char* expected :
         {"au_Click", "au_Rain", "au_wolfBite", "bgm_Boss", "bgm_Cave", "bgm_Indoor", "bgm_Base"})
        EXPECT_TRUE(named.contains(expected)) << expected << " is played but was not found";

    std::string missing;
    for (const auto& [clip, where] : named)
        if (!eng.resources().locate("audio/" + clip, {".wav", ".ogg"}))
            missing += "\n  " + clip + "  (" + *where.begin() +
                       (where.size() > 1 ? " and " + std::to_string(where.size() - 1) + " more" : "") + ")";
    EXPECT_TRUE(missing.empty()) << "these sounds have no file; add their lines to tools/art/sounds.list and run "
                                    "tools/art/make_sounds.mjs:"
                                 << missing;
}

// A clip as the game hears it: its format, its rate and channels, its samples as 16-bit values, or the
// reason it is not one the game takes.
struct Clip {
    std::string codec;  // "PCM" (16-bit WAV) or "Vorbis"
    uint16_t channels = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;
    std::string fault;

    float seconds() const { return rate ? static_cast<float>(samples.size()) / static_cast<float>(rate) : 0; }
    float peak() const {
        int32_t loudest = 0;
        for (int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int32_t>(s)));
        return static_cast<float>(loudest) / 32768.0f;
    }
    float rms(size_t from, size_t count) const {
        double sum = 0;
        for (size_t i = from; i < from + count; ++i) sum += double(samples[i]) * samples[i];
        return static_cast<float>(std::sqrt(sum / static_cast<double>(count)) / 32768.0);
    }
};

Clip readWav(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
    };
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); };
    Clip c;
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        c.fault = "no RIFF WAVE header";
        return c;
    }
    uint16_t format = 0, bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        const size_t size = u32(at + 4), body = at + 8;
        if (body + size > b.size()) {
            c.fault = "the chunk '" + id + "' runs past the end";
            return c;
        }
        if (id == "fmt " && size >= 16) {
            format = u16(body);
            c.channels = u16(body + 2);
            c.rate = u32(body + 4);
            bits = u16(body + 14);
        } else if (id == "data") {
            for (size_t i = body; i + 1 < body + size; i += 2) c.samples.push_back(static_cast<int16_t>(u16(i)));
        }
        at = body + size + (size & 1);
    }
    if (format == 1 && bits == 16)
        c.codec = "PCM";
    else
        c.fault = "not 16-bit PCM (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)";
    return c;
}

// Decoded with libvorbisfile, the decoder the game's mixer plays Ogg files with.
Clip readOgg(const fs::path& file) {
    Clip c;
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) {
        c.fault = "no Ogg Vorbis stream";
        return c;
    }
    c.codec = "Vorbis";
    const vorbis_info* info = ov_info(&vf, -1);
    c.channels = static_cast<uint16_t>(info->channels);
    c.rate = static_cast<uint32_t>(info->rate);
    if (ov_streams(&vf) != 1) c.fault = "more than one stream";
    std::vector<char> block(8192);
    for (int section = 0;;) {
        const long got = ov_read(&vf, block.data(), static_cast<int>(block.size()), 0, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) {
            c.fault = "a damaged packet at sample " + std::to_string(c.samples.size());
            break;
        }
        for (long i = 0; i + 1 < got; i += 2)
            c.samples.push_back(static_cast<int16_t>(uint8_t(block[size_t(i)]) | uint8_t(block[size_t(i) + 1]) << 8));
    }
    ov_clear(&vf);
    return c;
}

bool isMusic(const std::string& clip) { return clip.rfind("bgm_", 0) == 0; }

// The effects are short WAV files; the music loops are Ogg Vorbis, so the repository keeps them small.
TEST_F(Sounds, EveryFileIsAGeneratedClipThatSoundsAndFitsItsUse) {
    int files = 0;
    for (auto& e : fs::directory_iterator(engine::App::assetPath() / "audio")) {
        const std::string clip = e.path().stem().string();
        SCOPED_TRACE(clip);
        const bool music = isMusic(clip);
        ASSERT_EQ(e.path().extension(), music ? ".ogg" : ".wav");
        EXPECT_LE(fs::file_size(e.path()), music ? 300'000u : 150'000u) << "a clip stays small";
        ++files;
        const Clip c = music ? readOgg(e.path()) : readWav(e.path());
        ASSERT_TRUE(c.fault.empty()) << c.fault;
        EXPECT_EQ(c.codec, music ? "Vorbis" : "PCM");
        EXPECT_EQ(c.channels, 1);
        EXPECT_EQ(c.rate, 44100u);
        EXPECT_GT(c.peak(), 0.05f) << "silent";
        EXPECT_LT(c.peak(), 0.99f) << "clipped";
        if (music) {
            EXPECT_GE(c.seconds(), 8) << "a music loop";
            EXPECT_LE(c.peak(), 0.5f) << "music stays quiet under the effects";
        } else {
            EXPECT_GE(c.seconds(), 0.04f);
            EXPECT_LE(c.seconds(), 3) << "an effect";
        }
    }
    EXPECT_GE(files, 38);
}

// A music loop repeats with no gap and no click: its first and last 20 ms are as loud as the loop (no
// silence padded at either end), and the step from its last sample back to its first is no larger than
// the largest step inside it.
TEST_F(Sounds, EveryMusicLoopJoinsItselfWithoutASeam) {
    for (auto& e : fs::directory_iterator(engine::App::assetPath() / "audio")) {
        if (!isMusic(e.path().stem().string()) || e.path().extension() != ".ogg") continue;
        SCOPED_TRACE(e.path().filename().string());
        const Clip c = readOgg(e.path());
        ASSERT_TRUE(c.fault.empty()) << c.fault;
        const size_t n = c.samples.size(), edge = c.rate / 50;
        ASSERT_GT(n, 4 * edge);
        const float level = c.rms(0, n);
        EXPECT_GT(c.rms(0, edge), level / 4) << "a quiet start";
        EXPECT_GT(c.rms(n - edge, edge), level / 4) << "a quiet end";
        int32_t largest = 0;
        for (size_t i = 1; i < n; ++i) largest = std::max(largest, std::abs(int32_t(c.samples[i]) - c.samples[i - 1]));
        EXPECT_LE(std::abs(int32_t(c.samples.front()) - c.samples.back()), largest) << "a click at the seam";
    }
}

// The game's mixer decodes each loop whole into memory and repeats it sample for sample: what it
// decodes is exactly as long as the file's stream, with nothing padded that would sound as a gap.
TEST_F(Sounds, TheMixerDecodesEachMusicLoopToItsExactLength) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = engine::SdlAudioBackend::open();
    if (!mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
    for (auto& e : fs::directory_iterator(engine::App::assetPath() / "audio")) {
        if (!isMusic(e.path().stem().string())) continue;
        SCOPED_TRACE(e.path().filename().string());
        const Clip c = readOgg(e.path());
        auto sound = mixer->load(e.path());
        ASSERT_NE(sound, nullptr);
        EXPECT_NEAR(sound->length(), c.seconds(), 1e-3);
    }
}

}  // namespace
