/*
 * Parses the user's track list into a bitset of chosen audio channels, and reads the channels an
 * edit decision list event lies on from its event line and from a following AUD line. Parse walks
 * the list item by item through readChannel, which throws a ConversionError for the first bad
 * item; Contains, Admits and Text then work only on that bitset. The event readers are templates
 * over the character type. Each character they compare passes through CodeUnit and the ASCII-only
 * upperAscii, and the public overloads only instantiate them for UTF-16 and 8-bit text.
 */
#include "conversion/TrackChoice.h"

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#include "conversion/ConversionError.h"
#include "conversion/Messages.h"
#include "conversion/Text.h"
#include "conversion/TimecodeRun.h"

namespace tarvelin {

namespace {

constexpr char16_t upperAscii(char16_t c)
{
    // Only a to z are folded; every other code unit, non-ASCII letters included, comes back
    // unchanged.
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

constexpr bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

constexpr bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

// A word of a line in upper case, as the readers compare it.
template <typename Char>
std::u16string upperWord(std::basic_string_view<Char> word)
{
    std::u16string text;
    for (const Char c : word) text += upperAscii(CodeUnit(c));
    return text;
}

// The channel number of digits (1 to 99 with any leading zeros), or nothing.
std::optional<int> channelNumber(std::u16string_view digits)
{
    if (digits.empty()) return std::nullopt;
    int value = 0;
    for (const char16_t c : digits) {
        if (!isAsciiDigit(c)) return std::nullopt;
        value = value * 10 + (c - u'0');
        // Stopping as soon as the value passes kMaxAudioChannel keeps a long run of digits from
        // overflowing int.
        if (value > kMaxAudioChannel) return std::nullopt;
    }
    // Leading zeros are accepted ("007" gives 7), but "0" or "00" give 0 and are refused here.
    if (value < 1) return std::nullopt;
    return value;
}

bool isAllDigits(std::u16string_view word)
{
    if (word.empty()) return false;
    for (const char16_t c : word) {
        if (!isAsciiDigit(c)) return false;
    }
    return true;
}

// "C", "D", "Wnnn", "K", "KB", "KO": the transition field after the track field.
bool isTransition(std::u16string_view word)
{
    if (word == u"C" || word == u"D" || word == u"K" || word == u"KB" || word == u"KO") return true;
    // The wipe form is "W" and exactly three digits, such as "W030".
    return word.size() == 4 && word[0] == u'W' && isAllDigits(word.substr(1));
}

// The channels a track field names, or nothing when it names none of the known forms.
std::optional<EventChannels> trackChannels(std::u16string_view field)
{
    EventChannels channels;
    // The size check keeps a bare "/V" from being stripped to an empty field; "A/V" becomes
    // picture plus channel 1.
    if (field.size() > 2 && field.substr(field.size() - 2) == u"/V") {
        channels.picture = true;
        field.remove_suffix(2);
    }
    // "NONE/V" gives picture only, since the suffix was recorded before this test.
    if (field == u"NONE") return channels;
    if (field == u"V" || (field.size() > 1 && field[0] == u'V' && isAllDigits(field.substr(1)))) {
        // "V", "V2" and the like give picture with no audio channel.
        channels.picture = true;
    } else if (field == u"A" || field == u"B") {
        channels.audio.set(1);
        channels.picture = channels.picture || field == u"B";
    } else if (field == u"AA") {
        channels.audio.set(1).set(2);
    } else if (const auto number = field.size() > 1 && field[0] == u'A'
                                       ? channelNumber(field.substr(1))
                                       : std::nullopt) {
        channels.audio.set(static_cast<std::size_t>(*number));
    } else {
        // Also reached by "A0", "A100" or "A" followed by letters, since the channel branch runs
        // only when channelNumber gives a value.
        return std::nullopt;
    }
    return channels;
}

// The last `words.size()` blank-separated words of text, the last one first; returns how many
// there are (at most words.size()).
template <typename Char>
std::size_t lastWords(std::basic_string_view<Char> text, std::array<std::u16string, 4>& words)
{
    std::size_t count = 0;
    std::size_t end = text.size();
    // Scans backwards: it skips trailing blanks, then takes the word back to the previous blank;
    // words beyond the fourth from the right are never read.
    while (count < words.size()) {
        while (end > 0 && isBlank(CodeUnit(text[end - 1]))) --end;
        if (end == 0) break;
        std::size_t begin = end;
        while (begin > 0 && !isBlank(CodeUnit(text[begin - 1]))) --begin;
        words[count++] = upperWord(text.substr(begin, end - begin));
        end = begin;
    }
    return count;
}

template <typename Char>
EventChannels readEventChannels(std::basic_string_view<Char> line)
{
    // Only the first run of four timecodes counts, and the fields are read from the text before
    // it.
    const std::size_t run = EventTimecodes::Find(line, 0, line.size());
    if (run == std::basic_string_view<Char>::npos) return {};
    // From the right: [duration] transition track, then the reel and the event number.
    std::array<std::u16string, 4> words;
    const std::size_t count = lastWords(line.substr(0, run), words);
    std::size_t transition = 0;
    // With a duration, the word nearest the timecodes is digits and the transition lies one
    // further left. For example, "V D 030" gives the words "030", "D", "V", so transition is 1 and
    // the track is "V". A "C" followed by digits is not read this way, so the digits are checked
    // as the transition below and the line gives no channel.
    if (count > 1 && isAllDigits(words[0]) && words[1] != u"C" && isTransition(words[1])) {
        transition = 1;
    }
    // At least one word must lie left of the transition or there is no track field; an unknown
    // track field also gives the empty EventChannels.
    if (transition + 1 >= count || !isTransition(words[transition])) return {};
    return trackChannels(words[transition + 1]).value_or(EventChannels{});
}

template <typename Char>
bool addAudLineChannels(std::basic_string_view<Char> line, EventChannels& channels)
{
    std::size_t at = 0;
    while (at < line.size() && isBlank(CodeUnit(line[at]))) ++at;
    // at never passes line.size(), so the subtraction cannot wrap; the keyword matches in any
    // letter case after leading blanks.
    if (line.size() - at < 3 || upperWord(line.substr(at, 3)) != u"AUD") return false;
    at += 3;
    if (at < line.size() && !isBlank(CodeUnit(line[at]))) return false;  // "AUDIO ..."
    while (at < line.size()) {
        while (at < line.size() && isBlank(CodeUnit(line[at]))) ++at;
        std::size_t end = at;
        while (end < line.size() && !isBlank(CodeUnit(line[end]))) ++end;
        std::u16string word = upperWord(line.substr(at, end - at));
        // Each word may carry an "A" in any case ("A3" or "3"). Words that are not then a channel
        // number 1 to 99 are skipped, and the line still counts as an AUD line when none is a
        // number.
        if (!word.empty() && word[0] == u'A') word.erase(0, 1);
        if (const auto number = channelNumber(word)) {
            channels.audio.set(static_cast<std::size_t>(*number));
        }
        at = end;
    }
    return true;
}

[[noreturn]] void throwInvalid(std::u16string_view list, std::u16string_view reason)
{
    throw ConversionError(formatMessage(kTrackChoiceInvalidMessage, {list, reason}));
}

// Reads the channel written at `at` in list ("A7", "a7" or "7"), moving at past it.
int readChannel(std::u16string_view list, std::size_t& at, std::size_t itemStart)
{
    // A channel word ends at a blank, comma, semicolon, hyphen or the end of the list, so "A3-A5"
    // splits at the hyphen.
    const auto endsWord = [&list](std::size_t i) {
        return i >= list.size() || isBlank(list[i]) || list[i] == u',' || list[i] == u';' ||
               list[i] == u'-';
    };
    std::size_t end = at;
    while (!endsWord(end)) ++end;
    const std::u16string_view word = list.substr(at, end - at);
    const std::u16string_view digits =
        !word.empty() && upperAscii(word[0]) == u'A' ? word.substr(1) : word;
    // An empty word lands here too, as for a list starting with "-" or a lone "A". The reason
    // names the whole item from itemStart up to the next blank, comma or semicolon, hyphens
    // included, so it shows "A3-X" rather than just "X".
    if (!isAllDigits(digits)) {
        std::size_t itemEnd = end;
        while (itemEnd < list.size() && !isBlank(list[itemEnd]) && list[itemEnd] != u',' &&
               list[itemEnd] != u';') {
            ++itemEnd;
        }
        throwInvalid(list, formatMessage(kTrackChoiceNotATrackReason,
                                         list.substr(itemStart, itemEnd - itemStart)));
    }
    const std::optional<int> number = channelNumber(digits);
    // Digits that are well formed but 0 or above 99, such as "A100", give the out-of-range reason
    // naming only that word.
    if (!number) throwInvalid(list, formatMessage(kTrackChoiceOutOfRangeReason, word));
    at = end;
    return *number;
}

}  // namespace

TrackChoice TrackChoice::Parse(std::u16string_view list)
{
    TrackChoice choice;
    const auto skipBlanks = [&list](std::size_t& at) {
        while (at < list.size() && isBlank(list[at])) ++at;
    };
    std::size_t at = 0;
    for (;;) {
        while (at < list.size() && (isBlank(list[at]) || list[at] == u',' || list[at] == u';')) {
            ++at;
        }
        if (at >= list.size()) break;
        const std::size_t itemStart = at;
        int first = readChannel(list, at, itemStart);
        int last = first;
        // Looks past blanks for a hyphen on a copy of the position, so "A1 A3" stays two items
        // while "A1 - A3" is one range.
        std::size_t next = at;
        skipBlanks(next);
        if (next < list.size() && list[next] == u'-') {
            at = next + 1;
            skipBlanks(at);
            // A hyphen with nothing after it, as in "A3-", reads an empty word and throws the
            // not-a-track error naming "A3-".
            last = readChannel(list, at, itemStart);
        }
        // A range may be written downwards: "A13-A10" sets channels 10 to 13. Overlapping or
        // repeated items just set the same bits again.
        if (first > last) std::swap(first, last);
        for (int channel = first; channel <= last; ++channel) {
            choice.m_channels.set(static_cast<std::size_t>(channel));
        }
    }
    return choice;
}

bool TrackChoice::Contains(int channel) const
{
    // The range check comes first because bitset::test throws for a position past 99, and it keeps
    // channel 0 out; Text relies on Contains(100) being false to end a run at 99.
    return channel >= 1 && channel <= kMaxAudioChannel &&
           m_channels.test(static_cast<std::size_t>(channel));
}

bool TrackChoice::Admits(const EventChannels& channels) const
{
    // Only audio channels are compared, so an event with picture alone is admitted only by the
    // empty choice.
    return IsEmpty() || (m_channels & channels.audio).any();
}

std::u16string TrackChoice::Text() const
{
    std::u16string text;
    // Each pass extends a run of neighbouring chosen channels and then jumps past it. Channels 9,
    // 11 and 12 give "A9, A11-A12"; two neighbours already form a range.
    for (int channel = 1; channel <= kMaxAudioChannel; ++channel) {
        if (!Contains(channel)) continue;
        int last = channel;
        while (Contains(last + 1)) ++last;
        if (!text.empty()) text += u", ";
        text += u'A' + fromUtf8(std::to_string(channel));
        if (last > channel) text += u"-A" + fromUtf8(std::to_string(last));
        channel = last;
    }
    return text;
}

// The public overloads only instantiate the templates for UTF-16 and for 8-bit text.
EventChannels ReadEventChannels(std::u16string_view eventLine)
{
    return readEventChannels(eventLine);
}

EventChannels ReadEventChannels(std::string_view eventLine)
{
    return readEventChannels(eventLine);
}

bool AddAudLineChannels(std::u16string_view line, EventChannels& channels)
{
    return addAudLineChannels(line, channels);
}

bool AddAudLineChannels(std::string_view line, EventChannels& channels)
{
    return addAudLineChannels(line, channels);
}

}  // namespace tarvelin
