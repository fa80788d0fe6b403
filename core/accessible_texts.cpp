#include "accessible_texts.h"

#include "display_name.h"
#include "window_layout.h"

#include <algorithm>

namespace {

using Field = std::string PlaneSheet::*;

// File1's description reads what tells one plane from another first.
constexpr std::array<Field, 19> describedFields{
    &PlaneSheet::planeName,   &PlaneSheet::planeType,    &PlaneSheet::maxSpeed,      &PlaneSheet::weight,
    &PlaneSheet::engine,      &PlaneSheet::maxWeight,    &PlaneSheet::rollTorque,    &PlaneSheet::pitchTorque,
    &PlaneSheet::rudderTorque, &PlaneSheet::dragFactor,  &PlaneSheet::guns1,         &PlaneSheet::guns2,
    &PlaneSheet::guns3,       &PlaneSheet::guns4,        &PlaneSheet::hardpoints,    &PlaneSheet::armorFront,
    &PlaneSheet::armorRear,   &PlaneSheet::armorLeftWing, &PlaneSheet::armorRightWing,
};

// The armour's captions ("Front:") say what they are only under their heading.
constexpr std::array<Field, 4> armourFields{
    &PlaneSheet::armorFront, &PlaneSheet::armorRear, &PlaneSheet::armorLeftWing, &PlaneSheet::armorRightWing};
constexpr std::string_view armourHeading = "Armor";

const LabelSpec& labelNamed(std::string_view name)
{
    // The result is dereferenced unchecked, so name must be in labelSpecs.
    return *std::ranges::find(labelSpecs, name, &LabelSpec::name);
}

// The caption beside field's label as shown, or nothing for a label that has none.
std::optional<std::string> captionOf(Field field, const PlaneSheet& sheet)
{
    if (field == &PlaneSheet::planeName)
        return std::string(titleCaption);
    const auto caption = std::ranges::find(valueCaptions, field, &ValueCaption::value);
    if (caption == valueCaptions.end())
        return std::nullopt;
    const LabelSpec& label = labelNamed(caption->captionLabel);
    // A caption label with a field of its own shows text from the sheet, so a payload slot's
    // caption can change with each plane.
    return label.field ? sheet.*label.field : std::string(label.text);
}

std::string withoutColon(std::string caption)
{
    // Captions come with or without a colon: "Name:" and "Inner Wing Guns" both end up with
    // exactly one once the caller adds ": ".
    if (caption.ends_with(':'))
        caption.pop_back();
    return caption;
}

// A field as the description reads it: the armour under its heading.
std::string describedCaption(Field field, const PlaneSheet& sheet)
{
    // Each entry of describedFields needs a caption, since the optional is dereferenced unchecked.
    std::string caption = withoutColon(*captionOf(field, sheet));
    // "Left Wing" becomes "Armor Left Wing" here, while labelName leaves it as "Left Wing".
    if (std::ranges::find(armourFields, field) != armourFields.end())
        caption = std::string(armourHeading) + " " + caption;
    return caption;
}

std::string readAloud(const std::string& text)
{
    return text.empty() ? std::string(emptyText) : text;
}

}  // namespace

std::string labelName(Field field, const PlaneSheet& sheet)
{
    const std::optional<std::string> caption = captionOf(field, sheet);
    if (!caption)
        return sheet.*field;
    return withoutColon(*caption) + ": " + readAloud(sheet.*field);
}

std::string planeDescription(const PlaneSheet& sheet, const SheetOrigins& origins)
{
    const std::optional<SheetOrigins::LastDecode>& last = origins.lastDecode();
    if (!last)
        return {};
    std::string text;
    // The sheet still follows a failure, because it holds what earlier decodes left.
    if (last->failure)
        text = escapedName(last->name) + " could not be read: " + last->failure.message() + ". ";
    std::string kept;
    for (const Field field : describedFields) {
        if (field != describedFields.front())
            text += ", ";
        text += describedCaption(field, sheet) + ": " + readAloud(sheet.*field);
        // Collected in the same pass, so the kept captions follow the order of the description.
        if (origins.kept(field))
            kept += (kept.empty() ? "" : ", ") + describedCaption(field, sheet);
    }
    if (!kept.empty())
        text += ". Not from this file: " + kept;
    return text;
}
