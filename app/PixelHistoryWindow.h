// The window "Pixelverlauf": the history of the pixel chosen in the scene, as a table, and how the
// set-up's transparency method takes that pixel.
#pragma once

#include "Frame.h"
#include "Offscreen.h"
#include "PixelHistory.h"

#include <QDockWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QTableWidget;

// Makes the offscreen renderer that replays a history, of a size in device pixels and a scale;
// throws OffscreenError when it cannot.
using TRendererFactory = std::function<std::unique_ptr<TOffscreenRenderer>(int width, int height, double scale)>;
std::unique_ptr<TOffscreenRenderer> MakeHistoryRenderer(int width, int height, double scale);

class TPixelHistoryWindow : public QDockWidget
{
    Q_OBJECT
public:
    // A tool of its owner, which docks it beside the scene or lets it float as a window of its
    // own; it ends with its owner. Its contents scroll inside it where it is small.
    explicit TPixelHistoryWindow(QWidget* owner, TRendererFactory makeRenderer = MakeHistoryRenderer);
    ~TPixelHistoryWindow() override;

    // Replays the frame of the state for the pixel, of a drawable of that size and scale, when any
    // of them differs from the last history shown, and shows the new history; a pixel outside the
    // drawable is said to be so. Leaves no offscreen context current. When no renderer can be
    // made, emits Failed with the reason; the owner then stops asking. The frame blends as the
    // set-up says, and the table shows that arithmetic; as morventa-snapshot does, the history is
    // that of the frame as drawn, and a transparency method in effect is explained beside it, its
    // picture's byte the final colour.
    void Follow(const TViewState& state, const TSpinValues& spins, QPoint pixel, const TFrameTarget& target,
                const TBlendSetup& blend = {});
    const std::optional<TPixelHistory>& Shown() const { return shown_; }
    QTableWidget* Table() const { return table_; }
    QLabel* Heading() const { return heading_; }
    // The method's account of the shown pixel, hidden while the frame draws as drawn.
    QPlainTextEdit* Explanation() const { return explanation_; }

    // The size that shows every column whole, within the screen.
    QSize WishedSize() const { return wished_; }

signals:
    void Closed();
    void Failed(const QString& reason);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Show(const TPixelHistory& history);
    void Explain(const TOitSetup& oit, bool perspective);

    TRendererFactory makeRenderer_;
    QLabel* heading_;
    QTableWidget* table_;
    QPlainTextEdit* explanation_;
    QString explained_;  // as OitExplanationText gave it, so that an unchanged account keeps its scroll
    std::unique_ptr<TOffscreenRenderer> renderer_;
    std::optional<TPixelHistory> shown_;
    std::optional<TPixelHistory> replayed_;  // the frame as drawn, kept while only the method changes
    QByteArray lastKey_;
    QString lastPictured_;  // the method whose picture gave the final colour; empty for none
    QSize wished_;
};

// A tool's contents in a frameless area that scrolls them where the dock is smaller.
QWidget* ScrollingInside(QWidget* content);
