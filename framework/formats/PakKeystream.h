#pragma once

#include <cstdint>

// The keystream that scrambles pack files (and, with a key of its own, the save-slot file).
//
// This is obfuscation, not protection: the constants below are built into every copy of the
// program, so anyone can unscramble a pack or a save, and nothing detects a changed byte.
// Packs and saves are neither secret nor tamper-proof.
//
// Every pack and every save file depends on these numbers: never change them once such a file
// exists. They are written here and nowhere else.

namespace Kite {

// The seeded state a, b, c, d.
constexpr uint32_t kPakKeystreamSeed[4] = {0x3C6EF372u, 0xA54FF53Au, 0x510E527Fu, 0x9B05688Cu};
// Added to c and to d at every step.
constexpr uint32_t kPakKeystreamIncrementC = 0x1F83D9ABu;
constexpr uint32_t kPakKeystreamIncrementD = 0x5BE0CD19u;

inline void PakKeystreamSeed(uint32_t* state)
{
    for (int i = 0; i < 4; ++i)
        state[i] = kPakKeystreamSeed[i];
}

// The starting state a, b, c, d of the save-slot file ("SaveSlots.du3"), handed to
// ApplyKeystream as its state block; the steps use the pack increments above. Like the pack
// key it only obfuscates the file: it is no encryption.
constexpr uint32_t kSaveSlotsKeystreamKey[4] = {0x6A09E667u, 0xBB67AE85u, 0x243F6A88u, 0x85A308D3u};

// A fresh copy of the save key: every pass over a save needs its own.
inline void SaveSlotsKeystreamSeed(uint32_t* state)
{
    for (int i = 0; i < 4; ++i)
        state[i] = kSaveSlotsKeystreamKey[i];
}

// One step; the new low byte of a is the next keystream byte.
inline void PakKeystreamStep(uint32_t* state, uint32_t incrementC, uint32_t incrementD)
{
    state[2] += incrementC;
    state[3] += incrementD;
    state[1] -= state[3];
    const uint32_t t = state[0] + state[2];
    state[0] = ((state[1] ^ t) * t) >> 8;
}

} // namespace Kite
