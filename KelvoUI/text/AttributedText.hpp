// Styled text without a toolkit: UTF-16 text with attribute runs. Positions and lengths count UTF-16
// code units, as the text views that show it do. Paragraphs end at U+000A only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KelvoUI/colour/KelvoColor.hpp"
#include "KelvoUI/text/FontDescriptor.hpp"
#include "KelvoUI/text/TabStop.hpp"

namespace kelvo::ui {

// A location and length in UTF-16 units; the location `notFound` stands for no position.
struct TextRange {
    static constexpr std::int64_t notFound = std::numeric_limits<std::int64_t>::max();
    std::int64_t location = 0;
    std::int64_t length = 0;
    std::int64_t end() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};

// A font as the text asks for it; the toolkit's font matching resolves it when drawn.
struct TextFont {
    std::string family; // empty: the system font
    double pointSize = 0;
    double weight = 400; // 100 to 900
    bool italic = false;
    std::optional<double> width;
    std::map<std::uint32_t, double> variations;
    std::vector<FontFeatureSetting> featureSettings;

    static TextFont of(std::string family, double pointSize, double weight = 400) {
        TextFont f;
        f.family = std::move(family);
        f.pointSize = pointSize;
        f.weight = weight;
        return f;
    }
    TextFont withPointSize(double size) const {
        TextFont f = *this;
        f.pointSize = size;
        return f;
    }
    bool operator==(const TextFont&) const = default;
};

enum class TextParagraphAlignment { natural, left, right, center, justified };

// Paragraph settings in points. A tail indent of 0 or below counts from the trailing edge, a
// positive one from the leading edge; the first-line indent counts from the leading edge too.
// Minimum and maximum line height 0 mean no limit.
struct TextParagraphAttributes {
    TextParagraphAlignment alignment = TextParagraphAlignment::natural;
    double minimumLineHeight = 0;
    double maximumLineHeight = 0;
    double spacingBefore = 0;
    double spacingAfter = 0;
    double headIndent = 0;
    double tailIndent = 0;
    double firstLineHeadIndent = 0;
    std::vector<TabStop::PlattformTab> tabStops;
    bool operator==(const TextParagraphAttributes&) const = default;
};

// A shadow behind characters, offset in points with y growing downwards as on screen.
struct TextShadow {
    double offsetX = 0;
    double offsetY = 0;
    double blurRadius = 0;
    DesignTokens::KelvoColor color;
    bool operator==(const TextShadow&) const = default;
};

// The attributes of one character. Absent means the view's default.
struct TextAttributes {
    // Stored names of the two attributes of the suite's own.
    static constexpr std::string_view baseFontSizeKey = "kelvo.baseFontSize";
    static constexpr std::string_view paragraphStyleIDKey = "kelvo.paragraphStyleID";

    std::optional<TextFont> font;
    std::optional<double> baselineOffset; // points, positive raises
    std::optional<double> kern;           // points added after each character
    std::optional<DesignTokens::KelvoColor> foregroundColor;
    std::optional<int> underlineStyle;     // 1: a single line
    std::optional<int> strikethroughStyle; // 1: a single line
    // Carried for the editor to draw; nothing here paints them.
    std::optional<TextShadow> shadow;
    std::optional<DesignTokens::KelvoColor> backgroundColor;
    std::optional<TextParagraphAttributes> paragraph;
    // The size a raised or lowered run had before; present only on such runs.
    std::optional<double> baseFontSize;
    // The canonical text of the paragraph style's id; any other text reads as no style.
    std::optional<std::string> paragraphStyleID;

    bool operator==(const TextAttributes&) const = default;
};

class AttributedText {
public:
    // [start, end) with its attributes. Runs cover the text in order; none is empty and
    // neighbours differ, so two equal texts have equal runs. Runs share their attributes, which
    // never change once made, so copies of a long text stay cheap.
    struct Run {
        std::size_t start = 0;
        std::size_t end = 0;
        std::shared_ptr<const TextAttributes> geteilt;

        const TextAttributes& attributes() const { return *geteilt; }
        bool operator==(const Run& o) const {
            return start == o.start && end == o.end && (geteilt == o.geteilt || *geteilt == *o.geteilt);
        }
    };
    using GeteilteAttribute = std::shared_ptr<const TextAttributes>;

    AttributedText() = default;
    explicit AttributedText(std::u16string text, const TextAttributes& attributes = {});
    static AttributedText fromUTF8(std::string_view utf8, const TextAttributes& attributes = {});
    // From runs that cover the text in order; empty runs are dropped and equal neighbours merged.
    AttributedText(std::u16string text, std::vector<Run> runs);

    const std::u16string& text() const { return text_; }
    std::size_t length() const { return text_.size(); }
    bool empty() const { return text_.empty(); }
    const std::vector<Run>& runs() const { return runs_; }
    std::string utf8() const;

    // The run holding index; index < length().
    const Run& runAt(std::size_t index) const;
    const TextAttributes& attributes(std::size_t index) const { return runAt(index).attributes(); }

    void append(std::u16string_view text, const TextAttributes& attributes);
    // Shares the attributes with whoever else holds them.
    void append(std::u16string_view text, const GeteilteAttribute& attributes);
    void append(const AttributedText& other);
    // Calls change once per run inside [start, end) (runs are cut at both ends); end is held to
    // the length.
    void modifyAttributes(std::size_t start, std::size_t end,
                          const std::function<void(TextAttributes&)>& change);
    void setAttributes(std::size_t start, std::size_t end, const TextAttributes& attributes);
    // Replaces [start, end) with the other text and its attributes.
    void replace(std::size_t start, std::size_t end, const AttributedText& with);
    AttributedText substring(std::size_t start, std::size_t end) const;

    // Compares the text as bytes: an editor compares a long text on every keystroke.
    bool operator==(const AttributedText& other) const;

private:
    std::size_t runIndex(std::size_t index) const;
    // Cuts the run holding position so that a run starts there; returns that run's index.
    std::size_t splitAt(std::size_t position);
    void mergeNeighbours(std::size_t first, std::size_t last);

    std::u16string text_;
    std::vector<Run> runs_;
};

} // namespace kelvo::ui
