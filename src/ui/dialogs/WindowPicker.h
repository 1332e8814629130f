#pragma once

#include "ListPicker.h"

// The list picker the program installs: every call goes to the picker window as it is at that
// moment, created and loaded on first use (a link picker closed with its close box is replaced by
// a fresh window at the next call).
class WindowPicker : public ListPicker
{
public:
    using Window = ListPicker &(*)();

    explicit WindowPicker(Window window) : window_(window) {}

    void Clear() override;
    void AddItem(const QString &text, int32_t datum = 0) override;
    void ShowModal() override;
    int32_t ListIndex() override;
    int32_t ItemData(int32_t index) override;

    // The window the next call goes to.
    ListPicker &window() const { return window_(); }

private:
    Window window_;
};
