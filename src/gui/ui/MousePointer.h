#pragma once

class QWidget;

// The window's mouse pointer by its code: 0 default, 11 hourglass, 13 arrow
// with hourglass.
namespace MousePointer {

inline constexpr int Default = 0;
inline constexpr int Hourglass = 11;
inline constexpr int ArrowHourglass = 13;

void set(QWidget* window, int code);
int get(const QWidget* window);

} // namespace MousePointer
