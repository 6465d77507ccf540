/*
 * Turns particle descriptions into property list text and float samples into WAV or MP3 bytes.
 * Both sound encoders pass their samples through the same 16-bit conversion, so they agree on
 * clipping and rounding. The WAV writer builds its header by hand from small little-endian
 * helpers, while the MP3 writer drives LAME through set-up, encoding, flushing and the final
 * header. Results are returned in memory and nothing here touches the disk.
 */
#include <lame/lame.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "output.h"

namespace assetgen {

namespace {

// std::to_chars gives the shortest text that reads back as the same double and ignores the locale,
// so the decimal separator is a point everywhere: 0.1 becomes "0.1" and -1.0 becomes "-1".
std::string real(double v) {
    if (v == 0) v = 0;  // no "-0"
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the end comes from res.ptr.
    return std::string(buf, res.ptr);
}

}  // namespace

std::string particlePlist(const ParticleDesc& d) {
    std::string s;
    // The value is inserted as it stands because it carries its own tags; free text such as the
    // texture name must be escaped by the caller.
    auto key = [&](const char* k, const std::string& value) {
        s += "    <key>";
        s += k;
        s += "</key>";
        s += value;
        s += "\n";
    };
    auto r = [&](const char* k, double v) { key(k, "<real>" + real(v) + "</real>"); };
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    key("textureFileName", "<string>" + xmlEscape(d.texture) + "</string>");
    key("maxParticles", "<integer>" + std::to_string(d.maxParticles) + "</integer>");
    r("duration", d.duration);
    // A zero rate means "keep the pool full": one particle replaced per lifetime.
    double rate = d.emissionRate;
    // For example, 50 particles living 2 seconds give 25 per second. The test on life avoids a
    // division by zero and leaves the rate as given.
    if (rate <= 0 && d.life > 0) rate = d.maxParticles / d.life;
    r("emissionRate", rate);
    r("particleLifespan", d.life);
    r("particleLifespanVariance", d.lifeVar);
    r("speed", d.speed);
    r("speedVariance", d.speedVar);
    r("angle", d.angle);
    r("angleVariance", d.angleVar);
    r("gravityx", d.gravityX);
    r("gravityy", d.gravityY);
    r("sourcePositionVariancex", d.posVarX);
    r("sourcePositionVariancey", d.posVarY);
    r("startParticleSize", d.startSize);
    r("startParticleSizeVariance", d.startSizeVar);
    r("finishParticleSize", d.endSize);
    r("finishParticleSizeVariance", d.endSizeVar);
    static const char* channel[4] = {"Red", "Green", "Blue", "Alpha"};
    // The four passes are start, start variance, finish and finish variance. Pass 3 with i = 3
    // reads endColorVar[3] and writes the key "finishColorVarianceAlpha".
    for (int pass = 0; pass < 4; ++pass) {
        const bool finish = pass >= 2, variance = pass % 2 == 1;
        const double* c = finish ? (variance ? d.endColorVar : d.endColor)
                                 : (variance ? d.startColorVar : d.startColor);
        for (int i = 0; i < 4; ++i) {
            std::string k = std::string(finish ? "finishColor" : "startColor") +
                            (variance ? "Variance" : "") + channel[i];
            r(k.c_str(), c[i]);
        }
    }
    r("rotationStart", d.startSpin);
    r("rotationStartVariance", d.startSpinVar);
    r("rotationEnd", d.endSpin);
    r("rotationEndVariance", d.endSpinVar);
    key("blendAdditive", d.additive ? "<true/>" : "<false/>");
    s += "</dict>\n</plist>\n";
    return s;
}

namespace {

std::int16_t toPcm16(float v) {
    // NaN is the one value unequal to itself. It has to go before the clamp, which would let it
    // through to lrint, where the result is unspecified.
    if (!(v == v)) v = 0;  // NaN
    v = std::clamp(v, -1.0f, 1.0f);
    // Scaling by 32767 keeps the range symmetric: 1.0 gives 32767 and -1.0 gives -32767.
    return std::int16_t(std::lrint(v * 32767.0f));
}

// Bytes are split off by shifting, low byte first, so the output does not depend on the host's
// byte order. Through put32, 44100 (0xAC44) becomes 44 AC 00 00.
void put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(std::uint8_t(v & 255));
    b.push_back(std::uint8_t((v >> 8) & 255));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Reads exactly four characters, which is why "fmt " needs its trailing blank.
void putTag(std::vector<std::uint8_t>& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(t[i]));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate) {
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> b;
    b.reserve(44 + dataBytes);
    putTag(b, "RIFF");
    // The RIFF size leaves out its own 8-byte chunk header: 4 bytes for "WAVE", 24 for the format
    // chunk and 8 for the data chunk header make 36. One second at 44100 Hz has 88200 data bytes,
    // so 88236 is stored.
    put32(b, 36 + dataBytes);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, std::uint32_t(sampleRate));
    // Bytes per second, with one channel of two bytes per sample; the next two fields are the
    // bytes per sample frame and the bits per sample.
    put32(b, std::uint32_t(sampleRate * 2));
    put16(b, 2);
    put16(b, 16);
    putTag(b, "data");
    put32(b, dataBytes);
    for (float v : samples) put16(b, std::uint16_t(toPcm16(v)));
    return b;
}

std::vector<std::uint8_t> encodeMp3(const std::vector<float>& samples, int sampleRate, int kbps) {
    std::vector<std::uint8_t> out;
    lame_global_flags* gf = lame_init();
    if (!gf) return out;
    lame_set_in_samplerate(gf, sampleRate);
    // Setting the output rate as well stops LAME from choosing another one and resampling.
    lame_set_out_samplerate(gf, sampleRate);
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 2);
    lame_set_write_id3tag_automatic(gf, 0);
    lame_set_bWriteVbrTag(gf, 1);
    // Settings must be complete before this call, which fixes the encoder's configuration.
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        return out;
    }
    std::vector<short> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) pcm[i] = toPcm16(samples[i]);
    const int chunk = 8192;
    // LAME's documented worst case for one call, 1.25 times the samples plus 7200, gives 17440
    // bytes for a chunk of 8192.
    std::vector<unsigned char> buf(std::size_t(1.25 * chunk + 7200));
    bool ok = true;
    for (std::size_t pos = 0; pos < pcm.size() && ok; pos += chunk) {
        const int n = int(std::min<std::size_t>(chunk, pcm.size() - pos));
        // There is no right channel in mono. A result of 0 is normal, since the encoder holds
        // samples back until it can finish a frame.
        const int got =
            lame_encode_buffer(gf, pcm.data() + pos, nullptr, n, buf.data(), int(buf.size()));
        if (got < 0)
            ok = false;
        else
            out.insert(out.end(), buf.begin(), buf.begin() + got);
    }
    if (ok) {
        // Drains the samples still held in the encoder; without it the end of the sound would be
        // cut off.
        const int got = lame_encode_flush(gf, buf.data(), int(buf.size()));
        if (got < 0)
            ok = false;
        else
            out.insert(out.end(), buf.begin(), buf.begin() + got);
    }
    if (ok) {
        // The first frame of the stream was reserved for the Info header; fill it in.
        std::vector<unsigned char> tag(8192);
        // Asked for only after the flush, when the totals it records are final, and before
        // lame_close frees the encoder. It overwrites the reserved bytes, so the stream keeps its
        // length.
        const std::size_t n = lame_get_lametag_frame(gf, tag.data(), tag.size());
        if (n > 0 && n <= out.size()) std::copy(tag.begin(), tag.begin() + long(n), out.begin());
    }
    lame_close(gf);
    // A partly encoded stream is dropped, so callers can take an empty result as failure.
    if (!ok) out.clear();
    return out;
}

}  // namespace assetgen
