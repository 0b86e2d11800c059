// The pixel-history window: a heading, one table row a fragment with colour swatches, the
// transparency method's account of the pixel, and the offscreen replays.
#include "PixelHistoryWindow.h"

#include "Language.h"
#include "OitReport.h"
#include "PixelReport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// The table's columns in the context "History": each one's heading, its cell for a fragment,
// and the colour whose swatch stands beside the numbers, if any.
struct TColumn
{
    // Kept untranslated; the constructor looks it up in the catalogue when it builds the headers.
    const char* Heading;
    QString (*Cell)(const TFragment& fragment, const TBlendSetup& blend);
    // A pointer to the fragment's colour member, which Show reads through the fragment at hand;
    // null means no swatch.
    TRgb TFragment::*Swatch;
};

// The order here is the order on screen. The headers, the width measurement and the filling of the
// rows all run over this table, so a new column needs only a row here.
const TColumn Columns[] = {
    {QT_TRANSLATE_NOOP("History", "Nr."), [](const TFragment& f, const TBlendSetup&) { return QString::number(f.Index); }, nullptr},
    {QT_TRANSLATE_NOOP("History", "Schritt"), [](const TFragment& f, const TBlendSetup&) { return FragmentStepName(f); },
     nullptr},
    {QT_TRANSLATE_NOOP("History", "vorher"), [](const TFragment& f, const TBlendSetup&) { return ColourTriple(f.Before); }, &TFragment::Before},
    {QT_TRANSLATE_NOOP("History", "Fragment"), [](const TFragment& f, const TBlendSetup&) { return ColourTriple(f.Source); }, &TFragment::Source},
    {QT_TRANSLATE_NOOP("History", "Alpha"), [](const TFragment& f, const TBlendSetup&) { return AlphaText(f.Alpha); }, nullptr},
    // The test's verdict, and under it the fragment's window depth.
    {QT_TRANSLATE_NOOP("History", "Tiefentest"),
     [](const TFragment& f, const TBlendSetup&) {
         return DepthTestText(f.Depth) + '\n' +
                Translated("History", "Tiefe %1").arg(LanguageLocale().toString(DepthFraction(f), 'g', 8));
     },
     nullptr},
    // The arithmetic in two lines, under the column's heading.
    {QT_TRANSLATE_NOOP("History", "Mischung"),
     [](const TFragment& f, const TBlendSetup& blend) {
         // A fragment that failed the depth test never reaches blending, so its cell stays empty.
         // With the test off it is treated like one that passed.
         if (f.Depth == TDepthTest::Failed)
             return QString();
         return f.Blended ? BlendArithmetic(f, blend, QStringLiteral("\n")) : Translated("History", "nicht gemischt");
     },
     nullptr},
    {QT_TRANSLATE_NOOP("History", "nachher"), [](const TFragment& f, const TBlendSetup&) { return ColourTriple(f.After); }, &TFragment::After},
};

// The widest cell each column can hold, over every step, face, side and depth test, measured in
// the font: the first size of the window shows every column whole.
std::vector<int> WidestCells(const QFontMetrics& metrics)
{
    std::vector<int> widest(std::size(Columns), 0);
    // One sample fragment is reused for the whole measurement: values that do not vary are set
    // once to wide ones, such as three-digit colours, and the loops change the rest.
    TFragment fragment;
    fragment.Index = MaximumToldFragments;
    fragment.Before = fragment.Source = fragment.After = {255, 255, 255};
    fragment.Alpha = 0.5F;
    fragment.Blended = true;
    fragment.WindowDepth = 8388607;
    // A face is named by where the viewer sees it, any of the six directions whatever its number.
    std::vector<std::optional<TFaceDirection>> seenChoices{std::nullopt};
    for (const TFaceDirectionRow& direction : FaceDirectionRows)
        seenChoices.emplace_back(direction.Direction);
    for (const TDrawStepRow& row : DrawStepRows)
        for (int face = -1; face <= 6; ++face)
            for (const std::optional<TFaceDirection> seen : seenChoices) {
                // A viewing direction is combined only with a number that CubeFaceRow knows as a
                // face; other numbers are measured without a direction.
                if (seen && CubeFaceRow(face) == nullptr)
                    continue;
                for (const TSide side : {TSide::None, TSide::Front, TSide::Back})
                    for (const TDepthTest depth : {TDepthTest::Off, TDepthTest::Passed, TDepthTest::Failed}) {
                        fragment.Step = row.Step;
                        fragment.Face = face;
                        fragment.Seen = seen;
                        fragment.Side = side;
                        fragment.Depth = depth;
                        // The rectangle is measured rather than the plain advance because cells
                        // may hold line breaks: the width is that of the longest line. The
                        // arithmetic is measured with a default blend set-up.
                        for (std::size_t column = 0; column < std::size(Columns); ++column)
                            widest[column] = std::max(
                                widest[column], metrics.boundingRect(QRect(), 0, Columns[column].Cell(fragment, {})).width());
                    }
            }
    return widest;
}

QColor ColourOf(const TRgb& colour)
{
    return QColor(colour[0], colour[1], colour[2]);
}

// What decides a history: the view, the values, the pixel and the drawable, as bytes to compare.
QByteArray HistoryKey(const TViewState& state, const TSpinValues& spins, QPoint pixel, const TFrameTarget& target,
                      const TBlendSetup& blend)
{
    QByteArray key;
    // Copies the raw bytes of a value, so it suits only plain values without pointers or padding.
    // Two byte patterns for the same number, such as 0.0 and -0.0, merely cost one more replay.
    const auto add = [&key](const auto& value) { key.append(reinterpret_cast<const char*>(&value), sizeof(value)); };
    add(state.Fall);
    add(state.Angle);
    add(state.RotAxis);
    add(state.Eye);
    add(state.Perspective);
    add(state.AxesOn);
    // Whatever changes the replay must be added to the key, or Follow would take the old history
    // for the current one.
    add(spins.Value1);
    add(spins.Value2);
    add(spins.Value3);
    add(pixel);
    add(target.Width);
    add(target.Height);
    add(target.Scale);
    add(blend.Colour);
    // The factors in effect go in, not the optional Alpha, whose bytes mean nothing while it is
    // empty.
    add(blend.AlphaFactors());
    add(blend.Equation);
    add(blend.EquationAlpha);
    add(blend.Constant);
    add(blend.Premultiplied);
    add(blend.DepthWrite);
    add(blend.Sorted);
    add(blend.Srgb);
    return key;
}

} // namespace

std::unique_ptr<TOffscreenRenderer> MakeHistoryRenderer(int width, int height, double scale)
{
    TViewState discarded;
    return std::make_unique<TOffscreenRenderer>(width, height, discarded, scale);
}

TPixelHistoryWindow::TPixelHistoryWindow(QWidget* owner, TRendererFactory makeRenderer)
    : QDockWidget(Translated("History", "Pixelverlauf"), owner), makeRenderer_(std::move(makeRenderer))
{
    setObjectName(QStringLiteral("Pixelverlauf"));
    // The desktop's own font and size, not the form's: a projector's desktop makes it large.
    QFont systemFont = QApplication::font();
    systemFont.setResolveMask(QFont::AllPropertiesResolved);
    setFont(systemFont);
    heading_ = new QLabel(Translated("History", "Ein Klick in die Szene w\xC3\xA4hlt den Pixel."), this);
    heading_->setWordWrap(true);
    table_ = new QTableWidget(0, static_cast<int>(std::size(Columns)), this);
    QStringList headers;
    for (const TColumn& column : Columns)
        headers << Translated("History", column.Heading);
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Plain text that a screen reader reads line by line and the keyboard selects; it wraps at the
    // window's width and scrolls in its own height, so a long sum never widens the window. The
    // table keeps the space that grows with the window.
    explanation_ = new QPlainTextEdit(this);
    explanation_->setReadOnly(true);
    explanation_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    explanation_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    explanation_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    explanation_->setAccessibleName(Translated("History", "Erkl\xC3\xA4rung der Transparenz-Methode"));
    explanation_->hide();
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(heading_);
    layout->addWidget(table_);
    layout->addWidget(explanation_);
    // The table and the account scroll themselves, and the heading wraps: the dock's width is
    // the table's, and a narrow dock scrolls the table, not the whole.
    setWidget(content);

    // Wide enough for every column at its widest, swatches and cell margins included.
    const QFontMetrics metrics(systemFont);
    const std::vector<int> widest = WidestCells(metrics);
    const int swatch = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, table_) + 6;
    int width = 0;
    for (std::size_t column = 0; column < std::size(Columns); ++column)
        width += std::max(widest[column] + (Columns[column].Swatch != nullptr ? swatch : 0),
                          metrics.horizontalAdvance(headers.at(static_cast<int>(column)))) +
                 2 * metrics.averageCharWidth();
    const QMargins margins = layout->contentsMargins();
    width += margins.left() + margins.right() + 2 * table_->frameWidth() +
             style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_);
    const int height = 24 * metrics.lineSpacing();
    const QRect available = owner != nullptr && owner->screen() != nullptr ? owner->screen()->availableGeometry()
                                                                          : QRect(0, 0, width, height);
    wished_ = QSize(std::min(width, available.width()), std::min(height, available.height()));
    resize(wished_);
}

QWidget* ScrollingInside(QWidget* content)
{
    // The contents take the dock's width and wrap in it; what is higher than the dock scrolls.
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidget(content);
    return scroll;
}

TPixelHistoryWindow::~TPixelHistoryWindow() = default;

void TPixelHistoryWindow::closeEvent(QCloseEvent* event)
{
    QDockWidget::closeEvent(event);
    emit Closed();
}

void TPixelHistoryWindow::Follow(const TViewState& state, const TSpinValues& spins, QPoint pixel,
                                 const TFrameTarget& target, const TBlendSetup& blend)
{
    if (pixel.x() < 0 || pixel.y() < 0 || pixel.x() >= target.Width || pixel.y() >= target.Height) {
        // Followed again as soon as the pixel is back inside.
        lastKey_.clear();
        shown_.reset();
        table_->setRowCount(0);
        Explain({}, state.Perspective);
        heading_->setText(Translated("History", "Pixel (%1, %2) liegt au\xC3\x9F" "erhalb der Szene von %3 \xC3\x97 %4 Pixeln.")
                              .arg(pixel.x())
                              .arg(pixel.y())
                              .arg(target.Width)
                              .arg(target.Height));
        return;
    }
    // The tool tells the frame as drawn and the method beside it; replayed through the method's own
    // passes, the history finds none of the scene's fragments at the pixel.
    TBlendSetup drawn = blend;
    drawn.Oit = {};
    const QByteArray key = HistoryKey(state, spins, pixel, target, drawn);
    // Where the method draws the frame, its picture gives the final colour.
    const TOitSetup method = ExplainedMethod(blend);
    const QString pictured = method.InPasses() ? OitWord(method) : QString();
    if (key == lastKey_ && pictured == lastPictured_) {
        Explain(method, state.Perspective);
        return;
    }
    if (key != lastKey_) {
        lastKey_ = key;
        replayed_.reset();
        if (!renderer_ || renderer_->Width() != target.Width || renderer_->Height() != target.Height ||
            renderer_->Scale() != target.Scale) {
            renderer_.reset();
            try {
                renderer_ = makeRenderer_(target.Width, target.Height, target.Scale);
            } catch (const OffscreenError& failure) {
                TOffscreenRenderer::ReleaseCurrent();
                emit Failed(QString::fromUtf8(failure.what()));
                return;
            }
        }
        replayed_ = ReplayPixelHistory(*renderer_, state, spins, true, pixel.x(), pixel.y(), drawn);
    }
    if (!replayed_)
        return;
    lastPictured_ = pictured;
    TPixelHistory history = *replayed_;
    if (!pictured.isEmpty()) {
        TViewState drawnState = state;
        BesideMethodPicture(history, renderer_->Render(drawnState, spins, true, blend));
    }
    Show(history);
    TOffscreenRenderer::ReleaseCurrent();
    Explain(method, state.Perspective);
}

void TPixelHistoryWindow::Explain(const TOitSetup& oit, bool perspective)
{
    const QString explained =
        shown_ && oit.Method != TOitMethod::Drawn ? OitExplanationText(*shown_, oit, perspective) : QString();
    explanation_->setVisible(!explained.isEmpty());
    if (explained == explained_)
        return;
    explained_ = explained;
    // A student reading further down keeps the place while the turning scene changes the numbers.
    const int scrolled = explanation_->verticalScrollBar()->value();
    explanation_->setPlainText(explained);
    explanation_->verticalScrollBar()->setValue(scrolled);
}

void TPixelHistoryWindow::Show(const TPixelHistory& history)
{
    shown_ = history;
    QString heading = Translated("History", "Pixel (%1, %2), Hintergrund %3").arg(history.X).arg(history.Y).arg(ColourTriple(history.Clear)) +
                      QStringLiteral("    ") + Translated("History", "Endfarbe %1").arg(ColourTriple(history.Final));
    if (history.Drawn)
        heading += QStringLiteral("    ") + DrawnFinalText(history);
    heading_->setText((QStringList{heading} << HistoryNotes(history) << SortedText(history)).join('\n'));
    table_->setRowCount(static_cast<int>(history.Fragments.size()));
    int row = 0;
    for (const TFragment& fragment : history.Fragments) {
        for (std::size_t column = 0; column < std::size(Columns); ++column) {
            auto* item = new QTableWidgetItem(Columns[column].Cell(fragment, history.Blend));
            if (Columns[column].Swatch != nullptr)
                item->setData(Qt::DecorationRole, ColourOf(fragment.*Columns[column].Swatch));
            table_->setItem(row, static_cast<int>(column), item);
        }
        ++row;
    }
}
