// JSON throughput on a ~20 MB document: our parser and writer beside RapidJSON's DOM in the same run.
#include "JSONValue.hpp"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <memory>
#include <random>

using namespace kelvo::json;

namespace {

// Shaped like a drawing: many small records with coordinates, names and flags, plus one wide index.
JSONValue makeDocument(size_t targetBytes) {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> coordinate(-50000.0, 50000.0);
    const char* names[] = {"Außenwand", "Innenwand Küche", "Tür \"Flur\"", "Fenster Süd\tost", "Decke OG"};
    JSONArray elements;
    JSONObject index;
    size_t approxBytes = 0;
    for (int64_t i = 0; approxBytes < targetBytes; ++i) {
        JSONArray points;
        for (int k = 0; k < 8; ++k)
            points.push_back(JSONValue::number(coordinate(rng)));
        const std::string id = "E" + std::to_string(i) + "-" + std::to_string(rng() % 1000000);
        JSONObject element{
            {"id", JSONValue(id)},
            {"typ", JSONValue(i % 3 == 0 ? "wand" : "oeffnung")},
            {"name", JSONValue(names[i % 5])},
            {"start", JSONObject{{"x", JSONValue::number(coordinate(rng))},
                                 {"y", JSONValue::number(coordinate(rng))}}},
            {"ende", JSONObject{{"x", JSONValue::integer(static_cast<int64_t>(rng() % 100000))},
                                {"y", JSONValue::integer(-static_cast<int64_t>(rng() % 100000))}}},
            {"dicke", JSONValue(JSONNumber("240"))},
            {"hoehe", JSONValue(JSONNumber("2750.50"))},
            {"punkte", JSONValue(std::move(points))},
            {"sichtbar", JSONValue(i % 7 != 0)},
            {"notiz", JSONValue(nullptr)},
            {"tags", JSONArray{JSONValue("tragend"), JSONValue("EG")}},
        };
        elements.push_back(JSONValue(std::move(element)));
        if (i % 20 == 0) index.set(id, JSONValue::integer(i));
        approxBytes += 480;
    }
    return JSONValue(JSONObject{
        {"version", JSONValue::integer(3)},
        {"metadata", JSONObject{{"title", JSONValue("Haus am See")}, {"author", JSONValue("Ümit")}}},
        {"index", JSONValue(std::move(index))},
        {"elemente", JSONValue(std::move(elements))},
    });
}

const std::string& documentText() {
    static const std::string text = makeDocument(14u << 20).serialized(true); // ~20 MB pretty
    return text;
}

const JSONValue& documentValue() {
    static const JSONValue value = JSONValue::parse(documentText());
    return value;
}

void BM_ParseKelvo(benchmark::State& state) {
    const std::string& text = documentText();
    for (auto _ : state) {
        JSONValue value = JSONValue::parse(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

// The parse alone: the values are freed outside the timing (RapidJSON frees its pool almost for free).
void BM_ParseKelvoWithoutFree(benchmark::State& state) {
    const std::string& text = documentText();
    for (auto _ : state) {
        auto value = std::make_unique<JSONValue>(JSONValue::parse(text));
        benchmark::DoNotOptimize(value);
        state.PauseTiming();
        value.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ParseRapidJSON(benchmark::State& state) {
    const std::string& text = documentText();
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        if (document.HasParseError()) state.SkipWithError("RapidJSON refused the document");
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_WritePrettyKelvo(benchmark::State& state) {
    const JSONValue& value = documentValue();
    size_t written = 0;
    for (auto _ : state) {
        std::string text = value.serialized(true);
        written = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * written));
}

void BM_WriteCompactKelvo(benchmark::State& state) {
    const JSONValue& value = documentValue();
    size_t written = 0;
    for (auto _ : state) {
        std::string text = value.serialized(false);
        written = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * written));
}

void BM_WritePrettyRapidJSON(benchmark::State& state) {
    rapidjson::Document document;
    document.Parse(documentText().data(), documentText().size());
    size_t written = 0;
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
        writer.SetIndent(' ', 2);
        document.Accept(writer);
        written = buffer.GetSize();
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * written));
}

} // namespace

BENCHMARK(BM_ParseKelvo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseKelvoWithoutFree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseRapidJSON)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePrettyKelvo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteCompactKelvo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePrettyRapidJSON)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
