#pragma once

/// Presented to the battle, matchmaking and chat servers alike, which refuse a client with any other.
inline constexpr const char* kProtocolVersion = "{0x3ae33249,0xecc6,0x4980,{0xbc,0x5d,0x7b,0xa,0x99,0x9c,0x7,0x39}}";
