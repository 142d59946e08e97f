// JSON beside RapidJSON's DOM in the same run, on generic 40 MB arrays of objects (one of them written
// by Python's encoder, not by us) and on a 45 MB "document.json" of a generated drawing: parse with
// freeing the values, peak memory, and writing.
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "bench/SpeicherSpitze.hpp"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvo::json;

namespace {

// Objects as web services send them: ids, short and long texts, integers, decimals, flags, small arrays.
const std::string& arrayText() {
    // The text is made on the first call and kept until exit, so later benchmarks share it and the
    // returned reference stays valid.
    static const std::string text = [] {
        std::mt19937_64 rng(7);
        std::uniform_real_distribution<double> decimal(-1000.0, 1000.0);
        const char* cities[] = {"Berlin", "München", "Köln", "Frankfurt am Main", "Düsseldorf-Oberkassel"};
        JSONArray items;
        size_t bytes = 0;
        // The loop checks the size before each record, so the text passes 40,000,000 bytes by less
        // than one record.
        for (int64_t i = 0; bytes < 40'000'000; ++i) {
            JSONObject item{
                {"id", JSONValue::integer(i)},
                {"guid", JSONValue("a" + std::to_string(rng()) + "-" + std::to_string(rng() % 100000))},
                {"active", JSONValue(i % 3 != 0)},
                {"balance", JSONValue::number(decimal(rng))},
                {"age", JSONValue::integer(static_cast<int64_t>(rng() % 90))},
                {"name", JSONValue(std::string("Person ") + std::to_string(i))},
                {"city", JSONValue(cities[i % 5])},
                {"about", JSONValue("Lorem ipsum dolor sit amet, consectetur adipiscing elit \"" +
                                    std::to_string(i) + "\".")},
                {"latitude", JSONValue::number(decimal(rng) / 11)},
                {"longitude", JSONValue::number(decimal(rng) / 5.5)},
                {"tags", JSONArray{JSONValue("alpha"), JSONValue("beta"), JSONValue("gamma")}},
                {"friends", JSONArray{JSONValue::integer(i + 1), JSONValue::integer(i + 2)}},
                {"note", JSONValue(nullptr)},
            };
            items.push_back(JSONValue(std::move(item)));
            // Each record is serialized here only to learn its length, with one byte added for the
            // comma. The real text is written once at the end.
            bytes += items.back().serialized(false).size() + 1;
        }
        return JSONValue(std::move(items)).serialized(false);
    }();
    return text;
}

// The same kind of records written as other programs write them: escapes in most texts (quotes,
// line breaks, \u escapes with surrogate pairs), raw non-ASCII text and doubles with all 17 digits.
const std::string& escapedArrayText() {
    static const std::string text = [] {
        std::mt19937_64 rng(7);
        std::uniform_real_distribution<double> decimal(-1000.0, 1000.0);
        // These texts are already in JSON's escaped form and are pasted between quotes as they
        // stand; escaping them again would turn the escapes into plain text. The first literal is
        // split because the e that follows would otherwise be read as another hex digit of \x9f.
        const char* texts[] = {
            "Gr\xc3\xbc\xc3\x9f"
            "e aus K\xc3\xb6ln \xe2\x80\x93 \xe6\x9d\xb1\xe4\xba\xac",
            "line\\nbreak \\\"quoted\\\" tab\\t back\\\\slash \\u00fc \\ud83d\\ude00 a\\/b",
            "M\xc3\xbcnchen",
            "plain ascii text of some length here",
            "caf\\u00e9 cr\\u00e8me \\\"br\\u00fbl\\u00e9e\\\"",
        };
        // Seventeen significant digits are enough to restore any double exactly. The longest
        // result, with sign, point and exponent, takes 24 characters, so 32 suffice. to_chars
        // writes no terminating null, which is why the end pointer bounds the append.
        const auto full = [&](std::string& s, double v) {
            char digits[32];
            s.append(digits,
                     std::to_chars(digits, digits + sizeof digits, v, std::chars_format::general, 17).ptr);
        };
        std::string s = "[";
        for (int64_t i = 0; s.size() < 40'000'000; ++i) {
            // The comma goes before every record but the first, so none is left hanging before the
            // closing bracket.
            if (i != 0) s += ',';
            s += "{\"id\":" + std::to_string(i) + ",\"guid\":\"a" + std::to_string(rng()) + "\",\"active\":";
            s += i % 3 != 0 ? "true" : "false";
            s += ",\"balance\":";
            full(s, decimal(rng));
            s += ",\"name\":\"Person " + std::to_string(i) + "\",\"city\":\"" + texts[i % 5] +
                 "\",\"about\":\"";
            // Together with the city, each record takes three different texts, at offsets 0, 1 and
            // 3. Only texts 1 and 4 contain escapes, and of five successive records just the one
            // with i % 5 == 2 gets neither, so four in five make the parser decode escapes.
            s += std::string(texts[(i + 1) % 5]) + " " + texts[(i + 3) % 5] + "\",\"latitude\":";
            full(s, decimal(rng) / 11);
            s += ",\"longitude\":";
            full(s, decimal(rng) / 5.5);
            s += ",\"values\":[";
            for (int k = 0; k < 6; ++k) {
                if (k != 0) s += ',';
                full(s, decimal(rng));
            }
            s += "],\"tags\":[\"alpha\",\"beta\",\"gamma\"],\"friends\":[" + std::to_string(i + 1) + "," +
                 std::to_string(i + 2) + "],\"note\":null}";
        }
        s += ']';
        return s;
    }();
    return text;
}

// Builds a drawing with the given number of walls and one room for every five. Coordinates are
// random with a fixed seed, so they carry long fractions, while the ids are generated anew. The
// result is meant as bulk for the writer: walls and room outlines do not fit together
// geometrically.
kelvo::cad::CADDocument drawing(int walls) {
    using namespace kelvo::cad;
    auto d = CADDocument::neu("Bench");
    // Indexing with 0 relies on a new document already having a storey and a layer.
    const auto geschoss = d.geschosse[0].id;
    const auto ebene = d.ebenen[0].id;
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> k(-50000.0, 50000.0);
    std::vector<Wand> waende;
    for (int i = 0; i < walls; ++i) {
        Wand w(kelvo::UUID::generate(), geschoss, ebene, {k(rng), k(rng)}, {k(rng), k(rng)},
               i % 2 ? 240 : 175.5, 2800, WandAusrichtung::mittig, "Kalksandstein", "vollwand");
        waende.push_back(std::move(w));
    }
    // The walls must be in the document before the rooms are made, because the rooms read their
    // wall ids from d.waende.
    d.waende = CADListe<Wand>(std::move(waende));
    std::vector<Raum> raeume;
    for (int i = 0; i < walls / 5; ++i) {
        Raum r(kelvo::UUID::generate(), geschoss, ebene, {}, "Raum", {}, 2500, {}, std::nullopt, std::nullopt,
               std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
        const double x = k(rng), y = k(rng);
        r.umriss = {{x, y}, {x + 4000, y}, {x + 4000, y + 3500}, {x, y + 3500}};
        r.name = "Raum " + std::to_string(i);
        r.nummer = std::to_string(i);
        // Each room names four successive walls, and no wall is named twice. With 2000 walls there
        // are 400 rooms, and the last one ends at index 399 * 4 + 3 = 1599, so the modulo does not
        // wrap.
        for (int q = 0; q < 4; ++q)
            r.quellWandIds.push_back(d.waende[static_cast<size_t>((i * 4 + q) % walls)].id);
        raeume.push_back(std::move(r));
    }
    d.raeume = CADListe<Raum>(std::move(raeume));
    return d;
}

// "document.json" as the store writes it (pretty), grown to about 45 MB.
const std::string& documentText() {
    static const std::string text = [] {
        // Despite its name, this returns the whole text; the caller takes the length from it.
        const auto size = [](int walls) {
            return kodiereJSON(drawing(walls), kelvo::cad::JSONPfad{}).serialized(true);
        };
        const std::string probe = size(2000);
        // The text grows nearly in step with the wall count, so a probe gives the bytes per wall.
        // If 2000 walls took 1.5 MB, the factor would be 30 and the drawing would get 60000 walls.
        const auto walls = static_cast<int>(2000.0 * (45e6 / static_cast<double>(probe.size())));
        return size(walls);
    }();
    return text;
}

// 40 MB of records that json_escaped_array.py (beside this file) writes with Python's encoder: texts
// with escaped quotes, tabs, newlines and raw non-ASCII, nested objects, 15-17-digit doubles. Made
// outside our code, so that our writer's habits do not shape what the parser is measured on.
const std::string& pythonArrayText() {
    static const std::string text = [] {
        // The process id keeps two benchmark runs at the same time from writing to the same file.
        const auto path = std::filesystem::temp_directory_path() /
                          ("kelvo-bench-json-" + std::to_string(::getpid()) + ".json");
        const std::string command =
            "/usr/bin/python3 '" KELVO_BENCH_SOURCE_DIR "/json_escaped_array.py' '" + path.string() + "' 40";
        // A failed script yields an empty text, which BM_Parse reports as an error. The result is
        // static, so the script is not tried again in this process.
        if (std::system(command.c_str()) != 0) return std::string();
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // The bytes are already in memory here, so the temporary file is no longer needed.
        std::filesystem::remove(path);
        return bytes.str();
    }();
    return text;
}

// Maps a benchmark argument to its text, which is generated on first use. Any number other than 0,
// 1 or 2 selects the Python array.
const std::string& input(int which) {
    switch (which) {
    case 0:
        return arrayText();
    case 1:
        return documentText();
    case 2:
        return escapedArrayText();
    default:
        return pythonArrayText();
    }
}
const char* inputName(int which) {
    // The order must match the cases in input, and unlike there an index outside 0 to 3 has no
    // fallback.
    static const char* const names[] = {"array", "document", "escaped array", "python escaped array"};
    return names[which];
}

// The value is destroyed on return, so a caller timing this function measures the freeing too.
void parseKelvo(const std::string& text) {
    JSONValue value = JSONValue::parse(text);
    benchmark::DoNotOptimize(value);
}

// The document also dies on return, to match parseKelvo. RapidJSON reports a syntax error through
// a flag instead of throwing, so the result has to be passed on.
bool parseRapid(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    benchmark::DoNotOptimize(document);
    return !document.HasParseError();
}

// Uses the steady clock, which a change of the system time cannot move backwards.
double secondsOf(const auto& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration parses and frees once with each parser; the counter is RapidJSON's time over ours
// (the speed of ours relative to RapidJSON's, 1 = equal).
void BM_Parse(benchmark::State& state) {
    const std::string& text = input(static_cast<int>(state.range(0)));
    state.SetLabel(inputName(static_cast<int>(state.range(0))));
    if (text.empty()) {
        state.SkipWithError("/usr/bin/python3 did not write the array");
        return;
    }
    double ours = 0, rapid = 0;
    for (auto _ : state) {
        // Both parsers run in the same iteration, so a change in machine load affects both sums
        // alike. The pause keeps RapidJSON out of the benchmark's own time, which therefore covers
        // only our parser.
        ours += secondsOf([&] { parseKelvo(text); });
        state.PauseTiming();
        rapid += secondsOf([&] {
            if (!parseRapid(text)) state.SkipWithError("RapidJSON refused the text");
        });
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["rapidjson_ms"] = rapid * 1e3 / static_cast<double>(state.iterations());
    // Above 1 means ours is faster: 300 ms for RapidJSON against 200 ms for ours gives 1.5.
    state.counters["speed_vs_rapidjson"] = rapid / ours;
}
BENCHMARK(BM_Parse)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->MinTime(2);

// Growth of the resident set up to the moment a parser holds the text's values (`parse` calls its
// argument then). MiB, negative when not measurable.
double peakMiB(const std::function<void(const std::function<void()>&)>& parse) {
    return kelvo::bench::spitzeImKindMiB(parse);
}

void BM_PeakMemory(benchmark::State& state) {
    // Fetching the text first means that its generation is over before either measurement starts.
    const std::string& text = input(static_cast<int>(state.range(0)));
    state.SetLabel(inputName(static_cast<int>(state.range(0))));
    double ours = 0, rapid = 0;
    for (auto _ : state) {
        ours = peakMiB([&](const std::function<void()>& mark) {
            // The mark has to come while the value is still alive; after the closing brace its
            // memory would already have been given back.
            const JSONValue value = JSONValue::parse(text);
            mark();
        });
        rapid = peakMiB([&](const std::function<void()>& mark) {
            rapidjson::Document document;
            document.Parse(text.data(), text.size());
            mark();
        });
    }
    // The loop assigns instead of adding up, so these are the figures of the last iteration, which
    // is also the only one registered.
    state.counters["kelvo_MiB"] = ours;
    state.counters["rapidjson_MiB"] = rapid;
    // Below 1 means ours needs less: 50 MiB against 100 MiB gives 0.5.
    state.counters["memory_vs_rapidjson"] = ours / rapid;
}
BENCHMARK(BM_PeakMemory)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WriteKelvo(benchmark::State& state) {
    // Parsing happens once before the loop, so only the writing is timed.
    const JSONValue value = JSONValue::parse(documentText());
    const bool pretty = state.range(0) != 0;
    size_t written = 0;
    for (auto _ : state) {
        std::string text = value.serialized(pretty);
        written = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetLabel(pretty ? "pretty" : "compact");
    // The rate counts bytes written. Pretty output includes its indentation, so compare the two
    // modes by time rather than by rate.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * written));
}
BENCHMARK(BM_WriteKelvo)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_WritePrettyRapidJSON(benchmark::State& state) {
    rapidjson::Document document;
    document.Parse(documentText().data(), documentText().size());
    size_t written = 0;
    for (auto _ : state) {
        // A new buffer per iteration makes RapidJSON pay for growing its output each time.
        rapidjson::StringBuffer buffer;
        rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
        // RapidJSON's default indent is four spaces, which would add bytes to every nested line.
        writer.SetIndent(' ', 2);
        document.Accept(writer);
        written = buffer.GetSize();
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * written));
}
BENCHMARK(BM_WritePrettyRapidJSON)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
