// JSON text written piece by piece into a sink, so a big document never exists as one tree or one
// string: the same bytes JSONValue::serialized gives for the value the calls describe.
#pragma once

#include "KelvoInteropKit/json/JSONValue.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::json {

class JSONStreamWriter {
public:
    // Gets the text in order, in pieces of about `pieceSize` bytes (the last one shorter).
    using Sink = std::function<void(std::string_view)>;

    explicit JSONStreamWriter(Sink sink, bool pretty = true, std::size_t pieceSize = std::size_t(1) << 16);

    // Containers open and close in pairs; inside an object each value follows its key.
    void beginObject();
    void key(std::string_view name);
    void endObject();
    void beginArray();
    void endArray();
    // A whole value at the current place. Throws JSONError as serialized() does (the path counted
    // from this value).
    void value(const JSONValue& v);
    // An object as a value, without wrapping (copying) it into one.
    void value(const JSONObject& o);
    // Hands what is still buffered to the sink; the text is complete once every container is closed.
    void finish();

    // Elements of the array open here, written apart (as on other threads) and taken back in order:
    // a writer whose text continues that array after `before` elements, with the same depth and form
    // (it only writes values and must be finished), and its text of `count` elements put here.
    JSONStreamWriter continuation(Sink sink, std::size_t before) const;
    void appendElements(std::string_view text, std::size_t count);

private:
    struct Level {
        bool object = false;
        std::size_t count = 0;
    };
    void beforeValue();
    void open(bool object);
    void close(bool object);
    void lineBreak(std::size_t level);
    void handOverIfFull();
    template <typename V> void whole(const V& v);

    Sink sink_;
    const bool pretty_;
    const std::size_t pieceSize_;
    std::string buffer_;
    std::vector<Level> levels_;
};

} // namespace kelvo::json
