#include "KelvoUI/text/AttributedText.hpp"

#include <algorithm>
#include <cassert>
#include <cstring>

#include <unicode/unistr.h>

namespace kelvo::ui {

AttributedText::AttributedText(std::u16string text, const TextAttributes& attributes)
    : text_(std::move(text)) {
    if (!text_.empty())
        runs_.push_back({0, text_.size(), std::make_shared<const TextAttributes>(attributes)});
}

AttributedText::AttributedText(std::u16string text, std::vector<Run> runs)
    : text_(std::move(text)) {
    runs_.reserve(runs.size());
    for (Run& r : runs) {
        assert(r.start == (runs_.empty() ? 0 : runs_.back().end) || r.start == r.end);
        if (r.start >= r.end) continue;
        if (!runs_.empty() &&
            (runs_.back().geteilt == r.geteilt || runs_.back().attributes() == r.attributes()))
            runs_.back().end = r.end;
        else
            runs_.push_back(std::move(r));
    }
    assert(runs_.empty() ? text_.empty() : runs_.back().end == text_.size());
}

AttributedText AttributedText::fromUTF8(std::string_view utf8, const TextAttributes& attributes) {
    const icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    return AttributedText(std::u16string(u.getBuffer(), static_cast<std::size_t>(u.length())), attributes);
}

std::string AttributedText::utf8() const {
    std::string out;
    icu::UnicodeString(text_.data(), static_cast<int32_t>(text_.size())).toUTF8String(out);
    return out;
}

bool AttributedText::operator==(const AttributedText& other) const {
    return text_.size() == other.text_.size() &&
           std::memcmp(text_.data(), other.text_.data(), text_.size() * sizeof(char16_t)) == 0 &&
           runs_ == other.runs_;
}

std::size_t AttributedText::runIndex(std::size_t index) const {
    assert(index < text_.size());
    const auto it = std::upper_bound(runs_.begin(), runs_.end(), index,
                                     [](std::size_t i, const Run& r) { return i < r.end; });
    return static_cast<std::size_t>(it - runs_.begin());
}

const AttributedText::Run& AttributedText::runAt(std::size_t index) const {
    return runs_[runIndex(index)];
}

std::size_t AttributedText::splitAt(std::size_t position) {
    if (position >= text_.size()) return runs_.size();
    const std::size_t i = runIndex(position);
    if (runs_[i].start == position) return i;
    Run rechts = runs_[i];
    rechts.start = position;
    runs_[i].end = position;
    runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(rechts));
    return i + 1;
}

void AttributedText::mergeNeighbours(std::size_t first, std::size_t last) {
    // Only runs in [first - 1, last + 1] can have become equal to a neighbour.
    std::size_t von = first > 0 ? first - 1 : 0;
    std::size_t bis = std::min(last + 1, runs_.size() == 0 ? 0 : runs_.size() - 1);
    std::size_t schreib = von;
    for (std::size_t lies = von + 1; lies <= bis && lies < runs_.size(); ++lies) {
        if (runs_[lies].geteilt == runs_[schreib].geteilt ||
            runs_[lies].attributes() == runs_[schreib].attributes()) {
            runs_[schreib].end = runs_[lies].end;
        } else {
            ++schreib;
            if (schreib != lies) runs_[schreib] = std::move(runs_[lies]);
        }
    }
    if (bis < runs_.size() && schreib < bis)
        runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(schreib) + 1,
                    runs_.begin() + static_cast<std::ptrdiff_t>(bis) + 1);
}

void AttributedText::append(std::u16string_view text, const TextAttributes& attributes) {
    if (text.empty()) return;
    if (!runs_.empty() && runs_.back().attributes() == attributes) {
        text_.append(text);
        runs_.back().end = text_.size();
        return;
    }
    append(text, std::make_shared<const TextAttributes>(attributes));
}

void AttributedText::append(std::u16string_view text, const GeteilteAttribute& attributes) {
    if (text.empty()) return;
    const std::size_t start = text_.size();
    text_.append(text);
    if (!runs_.empty() && (runs_.back().geteilt == attributes || runs_.back().attributes() == *attributes))
        runs_.back().end = text_.size();
    else
        runs_.push_back({start, text_.size(), attributes});
}

void AttributedText::append(const AttributedText& other) {
    for (const Run& r : other.runs_)
        append(std::u16string_view(other.text_).substr(r.start, r.end - r.start), r.geteilt);
}

void AttributedText::modifyAttributes(std::size_t start, std::size_t end,
                                      const std::function<void(TextAttributes&)>& change) {
    end = std::min(end, text_.size());
    if (start >= end) return;
    const std::size_t erster = splitAt(start);
    const std::size_t hinter = splitAt(end);
    for (std::size_t i = erster; i < hinter; ++i) {
        TextAttributes neu = runs_[i].attributes();
        change(neu);
        runs_[i].geteilt = std::make_shared<const TextAttributes>(std::move(neu));
    }
    mergeNeighbours(erster, hinter == 0 ? 0 : hinter - 1);
}

void AttributedText::setAttributes(std::size_t start, std::size_t end, const TextAttributes& attributes) {
    modifyAttributes(start, end, [&](TextAttributes& a) { a = attributes; });
}

void AttributedText::replace(std::size_t start, std::size_t end, const AttributedText& with) {
    end = std::min(end, text_.size());
    start = std::min(start, end);
    // In place: an edit of a long text touches the runs around it and only shifts the rest.
    const std::size_t erster = splitAt(start);
    const std::size_t hinter = splitAt(end);
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(erster),
                runs_.begin() + static_cast<std::ptrdiff_t>(hinter));
    text_.replace(start, end - start, with.text_);
    for (std::size_t i = erster; i < runs_.size(); ++i) {
        runs_[i].start = runs_[i].start - end + start + with.length();
        runs_[i].end = runs_[i].end - end + start + with.length();
    }
    std::vector<Run> neu = with.runs_;
    for (Run& r : neu) {
        r.start += start;
        r.end += start;
    }
    runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(erster), neu.begin(), neu.end());
    mergeNeighbours(erster, neu.empty() ? erster : erster + neu.size() - 1);
}

AttributedText AttributedText::substring(std::size_t start, std::size_t end) const {
    end = std::min(end, text_.size());
    AttributedText teil;
    if (start >= end) return teil;
    for (std::size_t i = runIndex(start); i < runs_.size() && runs_[i].start < end; ++i) {
        const std::size_t s = std::max(start, runs_[i].start);
        const std::size_t e = std::min(end, runs_[i].end);
        teil.append(std::u16string_view(text_).substr(s, e - s), runs_[i].geteilt);
    }
    return teil;
}

} // namespace kelvo::ui
