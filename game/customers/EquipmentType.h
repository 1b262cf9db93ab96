#pragma once

namespace Kite {

// The kind of a machine. Templates, saved games and tutorial scripts name the kinds with the
// "EQUIPMENT_" names of Equipment::TypeFromName and Equipment::NameFromType.
using EquipmentType = int;
constexpr EquipmentType kEquipmentOven = 0;
constexpr EquipmentType kEquipmentFroster = 1;
constexpr EquipmentType kEquipmentDecorator = 2;
constexpr EquipmentType kEquipmentDisplayCase = 3;
constexpr EquipmentType kEquipmentTV = 4;
constexpr EquipmentType kEquipmentMicrowave = 5;
constexpr EquipmentType kEquipmentFridge = 6;
constexpr EquipmentType kEquipmentPhone = 7;
constexpr EquipmentType kEquipmentDrinkMachine = 8;
constexpr EquipmentType kEquipmentTrash = 9;
// No machine.
constexpr EquipmentType kEquipmentNull = 10;
// The heroine's shoes, sold in the equipment shop like a machine.
constexpr EquipmentType kEquipmentShoes = 13;

} // namespace Kite
