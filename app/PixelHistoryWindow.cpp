// The pixel-history window: a heading, one table row a fragment, and the offscreen replays.
#include "PixelHistoryWindow.h"

#include "Language.h"
#include "PixelReport.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The table's columns, in the context "History".
constexpr const char* Columns[] = {
    QT_TRANSLATE_NOOP("History", "Nr."),     QT_TRANSLATE_NOOP("History", "Schritt"),
    QT_TRANSLATE_NOOP("History", "vorher"),  QT_TRANSLATE_NOOP("History", "Fragment"),
    QT_TRANSLATE_NOOP("History", "Alpha"),   QT_TRANSLATE_NOOP("History", "Tiefentest"),
    QT_TRANSLATE_NOOP("History", "Mischung"), QT_TRANSLATE_NOOP("History", "nachher")};

// What decides a history: the view, the values, the pixel and the drawable, as bytes to compare.
QByteArray HistoryKey(const TViewState& state, const TSpinValues& spins, QPoint pixel, const TFrameTarget& target)
{
    QByteArray key;
    const auto add = [&key](const auto& value) { key.append(reinterpret_cast<const char*>(&value), sizeof(value)); };
    add(state.Fall);
    add(state.Angle);
    add(state.RotAxis);
    add(state.Eye);
    add(state.Perspective);
    add(state.AxesOn);
    add(spins.Value1);
    add(spins.Value2);
    add(spins.Value3);
    add(pixel);
    add(target.Width);
    add(target.Height);
    add(target.Scale);
    return key;
}

} // namespace

TPixelHistoryWindow::TPixelHistoryWindow() : QWidget(nullptr)
{
    setWindowTitle(Translated("History", "Pixelverlauf"));
    heading_ = new QLabel(Translated("History", "Ein Klick in die Szene w\xC3\xA4hlt den Pixel."), this);
    table_ = new QTableWidget(0, static_cast<int>(std::size(Columns)), this);
    QStringList headers;
    for (const char* column : Columns)
        headers << Translated("History", column);
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(table_);
    resize(900, 300);
}

TPixelHistoryWindow::~TPixelHistoryWindow() = default;

void TPixelHistoryWindow::Follow(const TViewState& state, const TSpinValues& spins, QPoint pixel,
                                 const TFrameTarget& target)
{
    if (pixel.x() < 0 || pixel.y() < 0 || pixel.x() >= target.Width || pixel.y() >= target.Height)
        return;
    const QByteArray key = HistoryKey(state, spins, pixel, target);
    if (key == lastKey_)
        return;
    lastKey_ = key;
    if (!renderer_ || renderer_->Width() != target.Width || renderer_->Height() != target.Height ||
        renderer_->Fonts().Scale != target.Scale) {
        renderer_.reset();
        TViewState discarded;
        renderer_ = std::make_unique<TOffscreenRenderer>(target.Width, target.Height, discarded, target.Scale);
    }
    Show(ReplayPixelHistory(*renderer_, state, spins, true, pixel.x(), pixel.y()));
    TOffscreenRenderer::ReleaseCurrent();
}

void TPixelHistoryWindow::Show(const TPixelHistory& history)
{
    shown_ = history;
    heading_->setText(Translated("History", "Pixel (%1, %2), Hintergrund %3").arg(history.X).arg(history.Y).arg(ColourTriple(history.Clear)) +
                      QStringLiteral("    ") + Translated("History", "Endfarbe %1").arg(ColourTriple(history.Final)));
    table_->setRowCount(static_cast<int>(history.Fragments.size()));
    int row = 0;
    for (const TFragment& fragment : history.Fragments) {
        const QString cells[] = {QString::number(fragment.Index),
                                 FragmentStepName(fragment),
                                 ColourTriple(fragment.Before),
                                 ColourTriple(fragment.Source),
                                 DecimalText(fragment.Alpha),
                                 DepthTestText(fragment.Depth),
                                 fragment.Depth == TDepthTest::Failed ? QString() : BlendText(fragment),
                                 ColourTriple(fragment.After)};
        for (int column = 0; column < static_cast<int>(std::size(cells)); ++column)
            table_->setItem(row, column, new QTableWidgetItem(cells[column]));
        ++row;
    }
}
