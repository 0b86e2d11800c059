// Process start: check the display, create the main form, run the message loop.
#include "Application.h"
#include "TForm1.h"

#include <cstdio>
#include <memory>

int main()
{
    TProgramStart start("morventa");
    const TDisplayConnection display;
    if (!display.Available()) {
        std::fputs("morventa: keine Anzeige erreichbar (weder Wayland \xC3\xBC" "ber WAYLAND_DISPLAY noch X \xC3\xBC" "ber DISPLAY); "
                   "das Programm braucht einen Bildschirm.\n",
                   stderr);
        return 1;
    }
    TApplication application(start.Count(), start.Vector());
    auto form = std::make_unique<TForm1>();
    form->showMaximized();
    const int result = TApplication::exec();
    form.reset();
    return result;
}
