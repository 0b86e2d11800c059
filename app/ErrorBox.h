// The error message box for errors that the program reports and goes on after.
#pragma once

#include <QString>

void ShowErrorBox(const QString& message);
