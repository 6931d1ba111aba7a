// Writes the alert sounds as 16-bit mono PCM .wav files: make_sounds <output folder>.
// Each is a short pattern of tones, distinct enough to tell the alerts apart by ear.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 22050;

struct Tone
{
    double hertz; // 0: silence
    int ms;
};

void put16(std::ofstream &out, std::uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
void put32(std::ofstream &out, std::uint32_t v)
{
    put16(out, std::uint16_t(v & 0xffff));
    put16(out, std::uint16_t(v >> 16));
}

bool write(const std::string &path, const std::vector<Tone> &tones)
{
    std::vector<std::int16_t> samples;
    for (const Tone &t : tones) {
        const int n = Rate * t.ms / 1000;
        for (int i = 0; i < n; ++i) {
            // A short fade at both ends keeps the tones from clicking.
            const double fade = std::fmin(1.0, std::fmin(i, n - i) / (Rate * 0.005));
            const double v = t.hertz > 0 ? std::sin(2 * M_PI * t.hertz * i / Rate) * fade * 0.45 : 0;
            samples.push_back(std::int16_t(v * 32767));
        }
    }
    std::ofstream out(path, std::ios::binary);
    const std::uint32_t bytes = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, Rate);
    put32(out, Rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    for (std::int16_t s : samples)
        put16(out, std::uint16_t(s));
    return bool(out);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const std::string folder = std::string(argv[1]) + "/";
    const bool ok = write(folder + "Scheds.wav", {{660, 150}, {0, 60}, {880, 220}})
                    && write(folder + "Admits.wav", {{523, 140}, {0, 40}, {659, 140}, {0, 40}, {784, 200}})
                    && write(folder + "PanicValue.wav",
                             {{988, 120}, {0, 50}, {988, 120}, {0, 50}, {988, 120}, {0, 50}, {740, 300}});
    return ok ? 0 : 1;
}
