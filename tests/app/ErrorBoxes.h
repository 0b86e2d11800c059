// Accepts every error box as it appears and keeps what it said, for tests of the boxes.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

class TErrorBoxes
{
public:
    TErrorBoxes()
    {
        QObject::connect(&watcher_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Texts << box->text();
                box->accept();
            }
        });
        watcher_.start(20);
    }
    QStringList Texts;

private:
    QTimer watcher_;
};
