// Shows an error in a modal box titled with the program's name.
#include "ErrorBox.h"

#include <QMessageBox>

void ShowErrorBox(const QString& message)
{
    QMessageBox::critical(nullptr, QStringLiteral("Projekt MORVENTA"), message);
}
