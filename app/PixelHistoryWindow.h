// The window "Pixelverlauf": the history of the pixel chosen in the scene, as a table.
#pragma once

#include "Frame.h"
#include "Offscreen.h"
#include "PixelHistory.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QTableWidget;

class TPixelHistoryWindow : public QWidget
{
    Q_OBJECT
public:
    TPixelHistoryWindow();
    ~TPixelHistoryWindow() override;

    // Replays the frame of the state for the pixel, of a drawable of that size and scale, when any
    // of them differs from the last history shown, and shows the new history. Leaves no offscreen
    // context current.
    void Follow(const TViewState& state, const TSpinValues& spins, QPoint pixel, const TFrameTarget& target);
    const std::optional<TPixelHistory>& Shown() const { return shown_; }
    QTableWidget* Table() const { return table_; }

private:
    void Show(const TPixelHistory& history);

    QLabel* heading_;
    QTableWidget* table_;
    std::unique_ptr<TOffscreenRenderer> renderer_;
    std::optional<TPixelHistory> shown_;
    QByteArray lastKey_;
};
