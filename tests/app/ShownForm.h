// A main window shown for a test, closed after it, and which control holds the keyboard.
#pragma once

#include "SceneSurface.h"
#include "TForm1.h"
#include "ViewState.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A tool docks beside the scene, which then narrows: until the layout has settled, a resize may
// still draw a frame.
inline void WaitForTheDock(TForm1& form)
{
    QSize settled;
    EXPECT_TRUE(QTest::qWaitFor([&form, &settled] {
        const QSize now = form.Surface()->LogicalSize();
        const bool same = now == settled;
        settled = now;
        QTest::qWait(100);
        return same;
    })) << "the scene's size did not settle once the tool docked";
}

class ShownFormTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ViewState = TViewState{};
        form = std::make_unique<TForm1>();
        form->showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->Surface()->IsShown(); }));
        // A compositor maximizes the window with its answers, which may come after the first frame.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            ASSERT_TRUE(QTest::qWaitFor([this] { return (form->windowState() & Qt::WindowMaximized) != 0; }));
        }
        QSize settled;
        ASSERT_TRUE(QTest::qWaitFor([this, &settled] {
            const QSize now = form->size();
            const bool same = now == settled && form->Surface()->IsShown();
            settled = now;
            QTest::qWait(50);
            return same;
        }));
    }
    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        form.reset();
    }
    // The control that holds the focus: a radio group for its item, a spin edit for its text field.
    static QWidget* FocusedControl()
    {
        QWidget* focused = QApplication::focusWidget();
        QWidget* parent = focused != nullptr ? focused->parentWidget() : nullptr;
        if (qobject_cast<TRadioGroup*>(parent) != nullptr || qobject_cast<TSpinEdit*>(parent) != nullptr)
            return parent;
        return focused;
    }

    std::unique_ptr<TForm1> form;
};
