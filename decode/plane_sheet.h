/*
 * Keeps the texts of one plane as plain strings and lists them in a constant table of names and
 * pointers to members. A loop over that table reaches a text in whichever sheet it holds, as
 * sheet.*field.text, and can read or write it. The struct and the table are kept in step by hand:
 * a field added to the struct alone still compiles, but loops over the table pass it by.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

// The display texts that a decode fills and the window shows, one text per
// label. A default sheet holds the texts the window starts with.
struct PlaneSheet {
    // Texts without an initializer start empty, so they show as blanks until something writes
    // them.
    std::string planeName;
    std::string planeType;
    std::string engine;
    std::string maxSpeed;
    std::string weight;
    std::string maxWeight;
    std::string rollTorque;
    std::string pitchTorque;
    std::string rudderTorque;
    std::string dragFactor;
    std::string gunsCaption1 = "Guns1";
    std::string gunsCaption2 = "Guns2";
    std::string gunsCaption3 = "Guns3";
    std::string gunsCaption4 = "Guns4";
    std::string guns1 = "N/A";
    std::string guns2 = "N/A";
    std::string guns3 = "N/A";
    std::string guns4 = "N/A";
    std::string hardpoints;
    std::string armorFront;
    std::string armorRear;
    std::string armorLeftWing;
    std::string armorRightWing;

    // Compares the members one by one, so a new field takes part without a change here.
    bool operator==(const PlaneSheet&) const = default;
};

// The pointer belongs to no particular sheet, so one table serves them all.
struct SheetField {
    std::string_view name;
    std::string PlaneSheet::*text;
};

// Every field in sheet order, for code that walks the sheet by name.
inline constexpr std::array<SheetField, 23> sheetFields{{
    {"planeName", &PlaneSheet::planeName},
    {"planeType", &PlaneSheet::planeType},
    {"engine", &PlaneSheet::engine},
    {"maxSpeed", &PlaneSheet::maxSpeed},
    {"weight", &PlaneSheet::weight},
    {"maxWeight", &PlaneSheet::maxWeight},
    {"rollTorque", &PlaneSheet::rollTorque},
    {"pitchTorque", &PlaneSheet::pitchTorque},
    {"rudderTorque", &PlaneSheet::rudderTorque},
    {"dragFactor", &PlaneSheet::dragFactor},
    {"gunsCaption1", &PlaneSheet::gunsCaption1},
    {"gunsCaption2", &PlaneSheet::gunsCaption2},
    {"gunsCaption3", &PlaneSheet::gunsCaption3},
    {"gunsCaption4", &PlaneSheet::gunsCaption4},
    {"guns1", &PlaneSheet::guns1},
    {"guns2", &PlaneSheet::guns2},
    {"guns3", &PlaneSheet::guns3},
    {"guns4", &PlaneSheet::guns4},
    {"hardpoints", &PlaneSheet::hardpoints},
    {"armorFront", &PlaneSheet::armorFront},
    {"armorRear", &PlaneSheet::armorRear},
    {"armorLeftWing", &PlaneSheet::armorLeftWing},
    {"armorRightWing", &PlaneSheet::armorRightWing},
}};
