#pragma once
// Key codes of the input table. The table is indexed by the classic virtual-key numbering
// (letters and digits by their ASCII codes), whatever codes the window system delivers.

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;  // Page Up
constexpr int VK_NEXT = 0x22;   // Page Down
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_NUMPAD0 = 0x60;  // keypad digits 0x60..0x69
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70;  // F1..F14 are 0x70..0x7D
constexpr int VK_F12 = 0x7B;
constexpr int VK_F13 = 0x7C;  // also one wheel notch forward
constexpr int VK_F14 = 0x7D;  // also one wheel notch backward

constexpr int VK_WHEEL_FORWARD = VK_F13;
constexpr int VK_WHEEL_BACKWARD = VK_F14;
