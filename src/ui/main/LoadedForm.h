#pragma once

#include <memory>

// The one loaded instance of a window class: made and loaded (its Form_Load) on first use, until
// it is unloaded. The window class makes this its friend and answers its instance, IsLoaded and
// Unload through it.
template <class Form>
class LoadedForm
{
public:
    static Form &instance()
    {
        std::unique_ptr<Form> &form = slot();
        if (!form) {
            form.reset(new Form);
            form->Form_Load();
        }
        return *form;
    }
    static bool isLoaded() { return slot() != nullptr; }
    static void unload() { slot().reset(); }

private:
    static std::unique_ptr<Form> &slot()
    {
        static std::unique_ptr<Form> form;
        return form;
    }
};
