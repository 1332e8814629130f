/*
 * Forwards each ListPicker call to whatever window the stored function returns at that call.
 */
#include "WindowPicker.h"

void WindowPicker::Clear() { window().Clear(); }

void WindowPicker::AddItem(const QString &text, int32_t datum) { window().AddItem(text, datum); }

void WindowPicker::ShowModal() { window().ShowModal(); }

int32_t WindowPicker::ListIndex() { return window().ListIndex(); }

int32_t WindowPicker::ItemData(int32_t index) { return window().ItemData(index); }
