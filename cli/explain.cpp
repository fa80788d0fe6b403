#include "explain.h"

#include "catalogue.h"
#include "decode_pass.h"
#include "payload_slots.h"
#include "plane_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace {

std::string hexByte(unsigned value)
{
    std::array<char, 3> text{};
    std::snprintf(text.data(), text.size(), "%02x", value & 0xFF);
    return text.data();
}

std::string inQuotes(std::string_view text)
{
    std::string quoted = "\"";
    quoted.append(text).push_back('"');
    return quoted;
}

std::string_view ruleName(PayloadRule rule)
{
    return rule == PayloadRule::scaledMask ? "scaled mask" : "folded mask";
}

class Explainer {
public:
    Explainer(PlaneBytes bytes, std::ostream& out) : bytes_(bytes), out_(out) {}

    void run()
    {
        name();
        const std::int16_t typeWord = word("type code", position::typeCode);
        const PlaneTypeEntry* type = findPlaneType(scaled(typeWord));
        if (!type) {
            result("no plane type has code " + scaledWordText(typeWord, "."));
            out_ << "not reached, as no plane type matched: engine code, slot mask, payload slots, "
                    "armour, hardpoints, weight\n";
            return;
        }
        result("type " + std::to_string(type->typeCode) + " " + inQuotes(type->typeName) + ", payload rule " +
               std::string(ruleName(type->payloadRule)));
        engine(*type);
        payload(*type);
        armour();
        hardpoints();
        const std::int16_t weight = word("weight", position::weight);
        result(inQuotes(std::to_string(weight)) + " (the raw word)");
    }

private:
    void name()
    {
        const NameRun run = findNameRun(bytes_);
        constexpr std::size_t start = position::name - 1;
        if (!run.present) {
            out_ << "name: none: "
                 << (bytes_.size() <= start ? "the file has fewer than 5 bytes"
                                            : "the byte " + hexByte(bytes_[start]) + " at offset 4 is outside 20-7a")
                 << '\n';
            return;
        }
        const std::size_t end = start + run.length;
        out_ << "name: offsets 4-" << end - 1 << ", " << run.length << " characters "
             << inQuotes({reinterpret_cast<const char*>(bytes_.data() + start), run.length}) << "; ";
        if (end < bytes_.size())
            out_ << "ended by the byte " << hexByte(bytes_[end]) << " at offset " << end << '\n';
        else if (run.length == maxNameLength)
            out_ << "cut at " << maxNameLength << " characters; the rest is not read\n";
        else
            out_ << "ended by the end of the file\n";
    }

    std::int16_t word(std::string_view what, std::size_t position)
    {
        const std::int16_t value = readWord(bytes_, position);
        const auto bits = static_cast<std::uint16_t>(value);
        std::string label(what);
        label.resize(std::max<std::size_t>(label.size(), 18), ' ');
        out_ << label << " position " << position << ", offsets " << position - 1 << "-" << position
             << ", bytes " << hexByte(bits) << " " << hexByte(bits >> 8) << ", word " << value << ", scaled "
             << scaledWordText(value, ".");
        if (position >= bytes_.size())
            out_ << " (past the end of the file: missing bytes read as 0)";
        out_ << '\n';
        return value;
    }

    void result(const std::string& text) { out_ << "  -> " << text << '\n'; }

    void engine(const PlaneTypeEntry& type)
    {
        const std::int16_t code = word("engine code", position::engineCode);
        if (const EngineEntry* engine = findEngine(type, scaled(code)))
            result("engine " + std::to_string(engine->engineCode) + " " + inQuotes(engine->engineName) +
                   ", max speed " + inQuotes(engine->maxSpeed));
        else
            result("no engine of this type has code " + scaledWordText(code, ".") +
                   ": engine and max speed keep their texts");
    }

    void payload(const PlaneTypeEntry& type)
    {
        const std::int16_t raw = word("slot mask", position::slotMask);
        const std::int16_t mask = effectiveMask(type.payloadRule, raw);
        if (type.payloadRule == PayloadRule::foldedMask)
            result(mask != raw ? "folded to " + std::to_string(mask)
                               : "not folded, compared as the raw word " + std::to_string(mask));
        for (const PayloadSlot& slot : payloadSlots) {
            const int threshold = slot.threshold;
            const bool passes = maskTestPasses(type.payloadRule, mask, threshold);
            out_ << "slot " << slot.number << " " << inQuotes(type.gunsCaptions[slot.number - 1]) << ": mask test "
                 << (type.payloadRule == PayloadRule::scaledMask
                         ? scaledWordText(mask, ".") + " >= " + std::to_string(threshold)
                         : std::to_string(mask) + " - " + std::to_string(threshold) + " >= 0")
                 << (passes ? " passes" : " fails") << '\n';
            const std::int16_t flag = word("  slot flag", slot.flagPosition);
            const SlotDecision decision = decideSlot(passes, flag);
            if (decision == SlotDecision::none) {
                result(inQuotes(emptySlotText) + ": the slot flag is not 0; the calibre code is not read");
                continue;
            }
            const bool paired = decision == SlotDecision::paired;
            result(paired ? "paired: the mask test passes and the flag is 0" : "single: the mask test fails and the flag is 0");
            const std::int16_t calibre = word("  calibre code", slot.calibrePosition);
            if (const CalibreEntry* entry = findCalibre(scaled(calibre)))
                result(inQuotes(paired ? entry->paired : entry->single));
            else
                result("no calibre has code " + scaledWordText(calibre, ".") + ": the slot keeps \"N/A\"");
        }
    }

    void armour()
    {
        constexpr std::array<std::pair<std::string_view, std::size_t>, 4> sides{{
            {"armour front", position::armorFront},
            {"armour rear", position::armorRear},
            {"armour left wing", position::armorLeftWing},
            {"armour right wing", position::armorRightWing},
        }};
        for (const auto& [side, position] : sides)
            result(inQuotes(scaledWordText(word(side, position), ".")));
    }

    void hardpoints()
    {
        int count = 0;
        for (std::size_t i = 0; i < position::hardpointFlags.size(); ++i) {
            const bool set = scaled(word("hardpoint " + std::to_string(i + 1), position::hardpointFlags[i])) == 1;
            count += set ? 1 : 0;
            result(set ? "set (exactly 1)" : "not set (only exactly 1 counts)");
        }
        out_ << "hardpoints: " << count << " flags set\n";
        result(inQuotes(std::to_string(count)));
    }

    PlaneBytes bytes_;
    std::ostream& out_;
};

}  // namespace

std::error_code explainPlaneFile(const std::string& path, std::ostream& out)
{
    PlanePrefix prefix;
    if (std::error_code error = readPlanePrefix(path, prefix))
        return error;
    out << "file: " << path << '\n';
    Explainer(prefix.view(), out).run();
    return {};
}
