/*
 * Explains how one plane file was decoded: which words were read, what each decision made of them
 * and where each sheet field's text came from. explainPlaneFile decodes once into a PlaneReading
 * and a PlaneSheet, then hands both to TextExplainer or writeJson, which only report and decide
 * nothing anew. The outcome functions supply the sentences for both formats, so a change of
 * wording there shows in both. Most of them rely on a matched plane type, which both writers check
 * before going past the type code.
 */
#include "explain.h"

#include "decode_pass.h"
#include "display_name.h"
#include "field_origin.h"
#include "file_error.h"
#include "plane_reading.h"
#include "quoted_text.h"
#include "sheet_output.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// Indexed by the same read.index as armourFields, so the order must match that table. The array's
// size follows the table, but a missing label would be left empty rather than stop the build.
constexpr std::array<std::string_view, armourFields.size()> armourLabels{
    "armour front", "armour rear", "armour left wing", "armour right wing"};

// Adds quotes without escaping. The plane name, which comes from the file, goes through quotedText
// instead.
std::string inQuotes(std::string_view text)
{
    std::string quoted = "\"";
    quoted.append(text).push_back('"');
    return quoted;
}

std::string numberText(std::int16_t word) { return scaledWordText(word, "."); }

std::string_view ruleName(PayloadRule rule)
{
    return rule == PayloadRule::scaledMask ? "scaled mask" : "folded mask";
}

std::string_view sheetFieldName(std::string PlaneSheet::*text)
{
    // The result is dereferenced without a check for the end, so text must be a member listed in
    // sheetFields.
    return std::ranges::find(sheetFields, text, &SheetField::text)->name;
}

// What a read is called in the text, and in the JSON.
std::string readLabel(const WordRead& read)
{
    // The leading blanks in two of the labels indent a slot's reads beneath that slot's line in
    // the text.
    switch (read.use) {
    case WordUse::typeCode: return "type code";
    case WordUse::engineCode: return "engine code";
    case WordUse::slotMask: return "slot mask";
    case WordUse::slotFlag: return "  slot flag";
    case WordUse::calibreCode: return "  calibre code";
    case WordUse::armour: return std::string(armourLabels[read.index]);
    case WordUse::hardpointFlag: return "hardpoint " + std::to_string(read.index);
    case WordUse::weight: return "weight";
    }
    return {};
}

// These ids link the JSON together: an entry in the reads list carries one, and decisions and
// fields name their reads by it. An index of 2 gives slot2Flag and slot2Calibre. Changing an id
// here changes it in all of these places at once.
std::string readId(const WordRead& read)
{
    const std::string number = std::to_string(read.index);
    switch (read.use) {
    case WordUse::typeCode: return "typeCode";
    case WordUse::engineCode: return "engineCode";
    case WordUse::slotMask: return "slotMask";
    case WordUse::slotFlag: return "slot" + number + "Flag";
    case WordUse::calibreCode: return "slot" + number + "Calibre";
    case WordUse::armour: return std::string(sheetFieldName(armourFields[read.index].text));
    case WordUse::hardpointFlag: return "hardpoint" + number;
    case WordUse::weight: return "weight";
    }
    return {};
}

// The sentences that say what a decision made of its reads; the text and the
// JSON both use them.
std::string nameOutcome(const PlaneReading& reading, std::string_view name)
{
    const NameRun& run = reading.name;
    // Positions count from 1 and offsets from 0, hence the minus 1. The sentences spell the start
    // out as offset 4, so they hold only while this constant is 4.
    constexpr std::size_t start = position::name - 1;
    // Without a name, the end tells the two causes apart: a first byte outside the accepted range,
    // or a file too short to reach it.
    if (!run.present)
        return run.end == NameEnd::byte ? "none: the byte " + hexByte(run.endByte) + " at offset 4 is outside 20-7a"
                                        : "none: the file has fewer than 5 bytes";
    // One past the last character: a run of 8 starting at offset 4 gives end 12, printed as
    // offsets 4-11, and a byte that ended it is at offset 12.
    const std::size_t end = start + run.length;
    // The name may hold quotes: escaped, they cannot end it early.
    std::string text = "offsets 4-" + std::to_string(end - 1) + ", " + std::to_string(run.length) + " characters " +
                       quotedText(name) + "; ";
    switch (run.end) {
    case NameEnd::byte:
        return text + "ended by the byte " + hexByte(run.endByte) + " at offset " + std::to_string(end);
    case NameEnd::lengthCut: return text + "cut at " + std::to_string(maxNameLength) + " characters; the rest is not read";
    case NameEnd::endOfFile: return text + "ended by the end of the file";
    }
    return text;
}

std::string typeOutcome(const PlaneReading& reading)
{
    // The code is shown scaled, the form in which the word line above it also gives the number.
    if (!reading.type)
        return "no plane type has code " + numberText(reading.typeCode.word);
    return "type " + std::to_string(reading.type->typeCode) + " " + inQuotes(reading.type->typeName) +
           ", payload rule " + std::string(ruleName(reading.type->payloadRule));
}

std::string engineOutcome(const PlaneReading& reading)
{
    // A null engine means that no entry matched, and the sentence then says that both fields keep
    // their texts.
    if (const EngineEntry* engine = reading.engine)
        return "engine " + std::to_string(engine->engineCode) + " " + inQuotes(engine->engineName) + ", max speed " +
               inQuotes(engine->maxSpeed);
    return "no engine of this type has code " + numberText(reading.engineCode.word) +
           ": engine and max speed keep their texts";
}

// Dereferences the type, so it must have matched. The scaled rule prints the compared mask as a
// scaled number, while the folded rule prints it as a plain integer whether or not folding took
// place.
std::string maskOutcome(const PlaneReading& reading)
{
    if (reading.type->payloadRule == PayloadRule::scaledMask)
        return "compared as the scaled word " + numberText(reading.payload.comparedMask);
    return reading.payload.maskFolded() ? "folded to " + std::to_string(reading.payload.comparedMask)
                                : "not folded, compared as the raw word " + std::to_string(reading.payload.comparedMask);
}

// Writes out the comparison only; whether it passed comes from maskPasses. For a compared mask of
// 40 and a threshold of 32, the folded rule gives "40 - 32 >= 0", and the scaled rule puts the
// scaled mask before ">= 32".
std::string maskTest(const PlaneReading& reading, const PayloadSlot& slot)
{
    const std::string threshold = std::to_string(slot.threshold);
    if (reading.type->payloadRule == PayloadRule::scaledMask)
        return numberText(reading.payload.comparedMask) + " >= " + threshold;
    return std::to_string(reading.payload.comparedMask) + " - " + threshold + " >= 0";
}

// The sentence for none rests on the flag alone, which is why callers report the mask test
// separately.
std::string slotOutcome(const SlotReading& slot)
{
    switch (slot.decision) {
    case SlotDecision::none: return inQuotes(emptySlotText) + ": the slot flag is not 0; the calibre code is not read";
    case SlotDecision::paired: return "paired: the mask test passes and the flag is 0";
    case SlotDecision::single: return "single: the mask test fails and the flag is 0";
    }
    return {};
}

// Meant for a calibre that was read; both callers check wasRead first, since otherwise the word
// would explain nothing.
std::string calibreOutcome(const SlotReading& slot)
{
    if (slot.calibreEntry)
        return inQuotes(slot.value());
    return "no calibre has code " + numberText(slot.calibre.word) + ": the slot keeps \"N/A\"";
}

std::string_view hardpointOutcome(const HardpointReading& hardpoint)
{
    return hardpoint.set ? "set (exactly 1)" : "not set (only exactly 1 counts)";
}

// The short form for the JSON outcome, which programs can compare; slotOutcome's sentence goes
// beside it as the reason.
std::string_view decisionName(SlotDecision decision)
{
    switch (decision) {
    case SlotDecision::paired: return "paired";
    case SlotDecision::single: return "single";
    case SlotDecision::none: return "none";
    }
    return {};
}

std::string_view nameEndName(NameEnd end)
{
    switch (end) {
    case NameEnd::byte: return "byte";
    case NameEnd::endOfFile: return "endOfFile";
    case NameEnd::lengthCut: return "lengthCut";
    }
    return {};
}

// Holds references only, so the reading, the sheet and the stream must outlive it.
// explainPlaneFile uses it as a temporary within one statement.
class TextExplainer {
public:
    TextExplainer(const PlaneReading& reading, const PlaneSheet& sheet, std::ostream& out)
        : reading(reading), sheet(sheet), out(out)
    {
    }

    void write(std::string_view path)
    {
        out << "file: " << escapedName(path) << '\n';
        out << "name: " << nameOutcome(reading, sheet.planeName) << '\n';
        // Throughout, word prints what was read and result prints what came of it, so each pair
        // must stay together and in this order.
        word(reading.typeCode);
        result(typeOutcome(reading));
        // Everything below needs the type: the payload rule and the gun captions are taken through
        // this pointer, which is null here.
        if (!reading.type) {
            out << "not reached, as no plane type matched: engine code, slot mask, payload slots, "
                   "armour, hardpoints, weight\n";
            return;
        }
        word(reading.engineCode);
        result(engineOutcome(reading));
        payload();
        for (const WordRead& armour : reading.armour) {
            word(armour);
            result(inQuotes(numberText(armour.word)));
        }
        hardpoints();
        word(reading.weight);
        // Unlike armour, the weight is shown unscaled: a word of 1250 gives "1250".
        result(inQuotes(std::to_string(reading.weight.word)) + " (the raw word)");
    }

private:
    void payload()
    {
        word(reading.payload.slotMask);
        // Under the scaled rule no line is added, as the word line already shows the scaled
        // number.
        if (reading.type->payloadRule == PayloadRule::foldedMask)
            result(maskOutcome(reading));
        for (std::size_t i = 0; i < payloadSlots.size(); ++i) {
            const PayloadSlot& slot = payloadSlots[i];
            const SlotReading& decided = reading.payload.slotReadings[i];
            // Slot numbers count from 1 and the captions from 0, so slot 1 takes gunsCaptions[0].
            out << "slot " << slot.number << " " << inQuotes(reading.type->gunsCaptions[slot.number - 1])
                << ": mask test " << maskTest(reading, slot) << (decided.maskPasses ? " passes" : " fails") << '\n';
            word(decided.flag);
            result(slotOutcome(decided));
            // A slot whose calibre was not read gets no calibre lines.
            if (decided.calibre.wasRead()) {
                word(decided.calibre);
                result(calibreOutcome(decided));
            }
        }
    }

    void hardpoints()
    {
        for (const HardpointReading& hardpoint : reading.hardpoints) {
            word(hardpoint.flag);
            result(std::string(hardpointOutcome(hardpoint)));
        }
        // The count comes from several reads and has no word of its own, so a summary line stands
        // where a word line would.
        out << "hardpoints: " << reading.hardpointCount << " flags set\n";
        result(inQuotes(std::to_string(reading.hardpointCount)));
    }

    void word(const WordRead& read)
    {
        std::string label = readLabel(read);
        // Pads to 18 characters so that the positions line up; "armour right wing" has 17. Without
        // the max, resize would cut a longer label short.
        label.resize(std::max<std::size_t>(label.size(), 18), ' ');
        out << label << " position " << read.position << ", offsets " << read.lowOffset() << "-" << read.highOffset()
            << ", bytes " << bytesText(read) << ", word " << read.word << ", scaled " << numberText(read.word);
        // Marks zeros that stand for missing bytes, which would otherwise look like zeros stored
        // in the file.
        if (read.pastEnd)
            out << " (past the end of the file: missing bytes read as 0)";
        out << '\n';
    }

    void result(const std::string& text) { out << "  -> " << text << '\n'; }

    const PlaneReading& reading;
    const PlaneSheet& sheet;
    std::ostream& out;
};

// Takes pointers to avoid copying reads, and keeps only their ids, so the pointers need not
// outlive the call.
Json readIds(const std::vector<const WordRead*>& reads)
{
    Json ids = Json::array();
    for (const WordRead* read : reads)
        ids.push_back(readId(*read));
    return ids;
}

Json decision(std::string_view name, const std::vector<const WordRead*>& reads, std::string_view outcome,
              const std::string& reason)
{
    return {{"decision", name}, {"reads", readIds(reads)}, {"outcome", outcome}, {"reason", reason}};
}

Json nameJson(const PlaneReading& reading, std::string_view name)
{
    const NameRun& run = reading.name;
    Json json{{"offset", position::name - 1}, {"length", run.length}, {"end", nameEndName(run.end)}};
    // endOffset and endByte exist only when a byte ended the run, so a consumer has to look at end
    // first. For a name at offset 4 with length 8, endOffset is 12.
    if (run.end == NameEnd::byte) {
        json["endOffset"] = position::name - 1 + run.length;
        json["endByte"] = hexByte(run.endByte);
    }
    json["reason"] = nameOutcome(reading, name);
    return json;
}

Json readJson(const WordRead& read)
{
    // The library turns a braced list into an object when each element is a pair starting with a
    // string. The two offsets are numbers, so they stay an array.
    return {{"read", readId(read)},     {"position", read.position},
            {"offsets", {read.lowOffset(), read.highOffset()}},
            {"bytes", bytesText(read)}, {"word", read.word},
            {"scaled", read.scaledValue()}, {"pastEnd", read.pastEnd}};
}

Json payloadDecisions(const PlaneReading& reading)
{
    Json decisions = Json::array();
    for (std::size_t i = 0; i < payloadSlots.size(); ++i) {
        const PayloadSlot& slot = payloadSlots[i];
        const SlotReading& decided = reading.payload.slotReadings[i];
        const std::string name = "slot" + std::to_string(slot.number);
        // Each slot lists the one shared mask beside its own flag, as its outcome is drawn from
        // both.
        Json json = decision(name, {&reading.payload.slotMask, &decided.flag}, decisionName(decided.decision),
                             slotOutcome(decided));
        json["maskTest"] = maskTest(reading, slot);
        json["maskPasses"] = decided.maskPasses;
        decisions.push_back(std::move(json));
        // The calibre is a decision of its own, placed right after its slot and present only if
        // the code was read. The list can therefore be longer than payloadSlots.
        if (decided.calibre.wasRead())
            decisions.push_back(decision(name + "Calibre", {&decided.calibre},
                                         decided.calibreEntry ? "matched" : "none", calibreOutcome(decided)));
    }
    return decisions;
}

Json decisionsJson(const PlaneReading& reading)
{
    Json decisions = Json::array();
    decisions.push_back(decision("planeType", {&reading.typeCode}, reading.type ? "matched" : "none",
                                 typeOutcome(reading)));
    // With no type, the list ends after planeType, just as the text stops there.
    if (!reading.type)
        return decisions;
    decisions.push_back(decision("engine", {&reading.engineCode}, reading.engine ? "matched" : "none",
                                 engineOutcome(reading)));
    // maskFolded is asked only under the folded rule, which gives three outcomes: scaled, folded
    // and notFolded.
    const std::string_view maskUse = reading.type->payloadRule == PayloadRule::scaledMask ? "scaled"
                                     : reading.payload.maskFolded()                               ? "folded"
                                                                                          : "notFolded";
    decisions.push_back(decision("slotMask", {&reading.payload.slotMask}, maskUse, maskOutcome(reading)));
    // The slots' decisions are moved in one by one, which keeps the list flat; pushing the array
    // itself would nest it.
    for (Json& slot : payloadDecisions(reading))
        decisions.push_back(std::move(slot));
    std::vector<const WordRead*> flags;
    // The reference matters: flags keeps addresses into reading.hardpoints, and a copy made for
    // each turn would leave them dangling.
    for (const HardpointReading& hardpoint : reading.hardpoints) {
        flags.push_back(&hardpoint.flag);
        decisions.push_back(decision(readId(hardpoint.flag), {&hardpoint.flag}, hardpoint.set ? "set" : "notSet",
                                     std::string(hardpointOutcome(hardpoint))));
    }
    // The total names all the flags gathered above as its reads, so it has to come after the loop.
    decisions.push_back(decision("hardpoints", flags, std::to_string(reading.hardpointCount),
                                 std::to_string(reading.hardpointCount) + " flags set"));
    return decisions;
}

Json fieldsJson(const PlaneReading& reading, const PlaneSheet& sheet)
{
    Json fields = Json::object();
    // Goes through the whole sheet, so a field the decode left alone still appears, with written
    // false and the text it kept.
    for (const SheetField& field : sheetFields) {
        const FieldOrigin origin = fieldOrigin(reading, field.text);
        Json reads = readIds(fieldReads(reading, field.text));
        // readIds covers words only, and the name is a run of bytes. This id points to the name
        // object at the top level instead.
        if (field.text == &PlaneSheet::planeName && origin.written)
            reads.push_back("name");
        fields[std::string(field.name)] = {
            {"text", sheet.*field.text}, {"written", origin.written}, {"reads", reads}, {"origin", origin.text}};
    }
    return fields;
}

void writeJson(std::string_view path, const PlaneReading& reading, const PlaneSheet& sheet, std::ostream& out)
{
    Json reads = Json::array();
    // The full list of reads comes once, with bytes and values; decisions and fields refer to it
    // by id and do not repeat them.
    for (const WordRead* read : wordReads(reading))
        reads.push_back(readJson(*read));
    Json json{{"file", path}};
    // As in the records: the exact bytes of a name that is not UTF-8.
    if (!isValidUtf8(path))
        json["fileBytes"] = base64(path);
    json["name"] = nameJson(reading, sheet.planeName);
    json["reads"] = reads;
    json["decisions"] = decisionsJson(reading);
    json["fields"] = fieldsJson(reading, sheet);
    // File names need not be UTF-8: invalid bytes become U+FFFD rather than an error.
    out << json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace

// Returns 1 when the file cannot be decoded, with the error on err and nothing on out, and 0 once
// an explanation is written.
int explainPlaneFile(const std::string& path, ExplainFormat format, std::ostream& out, std::ostream& err)
{
    PlaneSheet sheet;
    PlaneReading reading;
    if (const std::error_code error = decodePlanePath(path, sheet, reading)) {
        writeFileError(err, path, error);
        return 1;
    }
    if (format == ExplainFormat::json)
        writeJson(path, reading, sheet, out);
    else
        TextExplainer(reading, sheet, out).write(path);
    return 0;
}
