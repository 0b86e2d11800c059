// The command line of the window program morventa.
#pragma once

#include "Language.h"

#include <QString>
#include <QStringList>

#include <optional>

struct TWindowOptions
{
    TLanguage Language = TLanguage::German;
    bool PixelHistory = false;  // the window "Pixelverlauf" beside the form
    bool BlendLab = false;      // the window "Mischlabor" beside the form
    double Zoom = 1.0;          // the whole window enlarged, through Qt's scaling, for a projector
    bool Help = false;
    bool Version = false;
};

// Parses the arguments after the program name. On a bad argument returns nothing and sets error
// to one line that names it.
std::optional<TWindowOptions> ParseWindowArguments(const QStringList& arguments, QString& error);
// The zoom factors --zoom takes.
constexpr double MinimumZoom = 1.0;
constexpr double MaximumZoom = 3.0;

// The usage text in that language.
QString WindowUsage(TLanguage language);
