/*
 * Shows text files in read-only, monospaced windows, one window per file. setPlainText indexes the
 * line starts and the widest expanded column in a single pass. Painting, hit-testing and selection
 * all work from that index through line(), columnOf, indexFromColumn and indexNearColumn, with
 * tabs expanded to multiples of eight columns. The mouse handlers keep the selection as anchor_
 * and cursor_, and a timer scrolls while a drag is outside the viewport. TextViewers keys windows
 * by absolute path, reloads a window that is already open, and places each new window in a cascade
 * from the last one placed.
 */
#include "platform/qt_text_viewer.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

constexpr int kMargin = 4;       // pixels around the text
constexpr int kTabColumns = 8;
constexpr int kCascadeStep = 30; // pixels between windows opened in a row
// Bounds of the Ctrl+wheel zoom, in pixels.
constexpr int kMinPixelSize = 6, kMaxPixelSize = 72;

// A tab jumps to the next multiple of kTabColumns, so column 3 goes to 8 and column 8 goes to 16;
// any other character advances one column.
int nextColumn(QChar c, int column) {
    return c == QLatin1Char('\t') ? (column / kTabColumns + 1) * kTabColumns : column + 1;
}

// The column character `index` of `line` starts at.
int columnOf(QStringView line, int index) {
    // Without tabs each character is one column wide, so the index is the column.
    if (!line.contains(QLatin1Char('\t'))) return index;
    int column = 0;
    // The loop stops at the line's end, so an index past the end gives the line's full width.
    for (int i = 0; i < index && i < line.size(); ++i) column = nextColumn(line[i], column);
    return column;
}

// The character whose left edge is nearest to `column` (a fraction: a point
// inside a character); the line's length past its end.
int indexNearColumn(QStringView line, double column) {
    if (!line.contains(QLatin1Char('\t')))
        return int(std::clamp<double>(std::lround(column), 0, double(line.size())));
    int c = 0;
    for (int i = 0; i < line.size(); ++i) {
        const int next = nextColumn(line[i], c);
        // A point before the midpoint of a character's span maps to that character; a tab spanning
        // columns 3 to 8 is chosen for any column under 5.5.
        if (column < (c + next) / 2.0) return i;
        c = next;
    }
    return int(line.size());
}

// The first character that reaches column `column` or beyond.
int indexFromColumn(QStringView line, int column) {
    if (!line.contains(QLatin1Char('\t'))) return std::clamp<int>(column, 0, int(line.size()));
    int c = 0;
    for (int i = 0; i < line.size(); ++i) {
        const int next = nextColumn(line[i], c);
        // A tab whose span covers the requested column counts as reaching it, so painting starts
        // at a tab that is only partly in sight.
        if (next > column) return i;
        c = next;
    }
    return int(line.size());
}

// The shortcut follows a tab, which QMenu shows as the action's accelerator text.
QString withShortcut(const char* text, QKeySequence::StandardKey key) {
    // The words Qt's own text widgets use, so that its translation applies.
    return QCoreApplication::translate("QWidgetTextControl", text) + QLatin1Char('\t') +
           QKeySequence(key).toString(QKeySequence::NativeText);
}

}  // namespace

// The view starts with one empty line, so starts_ is never empty and lineCount() is at least 1.
// The vertical bar counts lines and the horizontal bar counts pixels, hence the different single
// steps.
TextView::TextView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::WheelFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(1);
    starts_.push_back(0);
    updateMetrics();
}

void TextView::setPlainText(QString text) {
    text_ = std::move(text);
    starts_.clear();
    starts_.push_back(0);
    const QChar* d = text_.constData();
    const qsizetype n = text_.size();
    int column = 0, widest = 0;
    // One pass records where each line starts and tracks the widest line in expanded columns.
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        if (c == u'\n' || c == u'\r') {
            widest = std::max(widest, column);
            column = 0;
            // A "\r\n" pair is one line end: skipping its "\n" keeps that character from starting
            // an extra empty line.
            if (c == u'\r' && i + 1 < n && d[i + 1] == QLatin1Char('\n')) ++i;
            // A text that ends with a line end gets a final empty line, which starts at the text's
            // size.
            starts_.push_back(i + 1);
        } else {
            column = nextColumn(d[i], column);
        }
    }
    // The last line has no terminator to close it, so its width is counted here.
    columns_ = std::max(widest, column);
    anchor_ = cursor_ = {};
    selecting_ = false;
    autoScroll_.stop();
    // The ranges are set for the new text before both bars go back to its start.
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

qsizetype TextView::lineEnd(int index) const {
    // The last line runs to the end of the text and has no terminator.
    if (index + 1 >= lineCount()) return text_.size();
    // The terminator's last character sits just before the next start. For "ab\r\ncd" the starts
    // are {0,4}, end is 3 (the "\n"), text_[2] is "\r", so end becomes 2 and the line is "ab". The
    // end > start test keeps a lone "\n" line from looking back into the previous line.
    qsizetype end = starts_[index + 1] - 1;
    if (text_[end] == QLatin1Char('\n') && end > starts_[index] && text_[end - 1] == QLatin1Char('\r')) --end;
    return end;
}

QStringView TextView::line(int index) const {
    // An index out of range gives an empty view instead of failing.
    if (index < 0 || index >= lineCount()) return {};
    return QStringView(text_).sliced(starts_[index], lineEnd(index) - starts_[index]);
}

QString TextView::toPlainText() const {
    // With no "\r" in the text, every line end is already "\n".
    if (!text_.contains(QLatin1Char('\r'))) return text_;
    QString out;
    out.reserve(text_.size());
    for (int i = 0; i < lineCount(); ++i) {
        if (i) out += QLatin1Char('\n');
        out += line(i);
    }
    return out;
}

// The height is at least 1 so that the divisions by it cannot divide by zero.
int TextView::lineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

// Counts at least one line even when the viewport is shorter than a line.
int TextView::visibleLines() const { return std::max(1, (viewport()->height() - kMargin) / lineHeight()); }

int TextView::firstVisibleLine() const { return verticalScrollBar()->value(); }

QRect TextView::lineRect(int index) const {
    return QRect(0, kMargin + (index - firstVisibleLine()) * lineHeight(), viewport()->width(), lineHeight());
}

double TextView::columnX(int column) const {
    return kMargin + column * advance_ - horizontalScrollBar()->value();
}

void TextView::updateMetrics() {
    // The width of "0" is used as the width of every column, and 8 is used when the font reports
    // no positive width.
    advance_ = QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0'));
    if (advance_ <= 0) advance_ = 8;
    updateScrollBars();
    viewport()->update();
}

void TextView::updateScrollBars() {
    const int shown = visibleLines();
    verticalScrollBar()->setPageStep(shown);
    // The vertical range is in lines, and its last value puts the last line at the bottom: 100
    // lines with 30 in sight give 0 to 70.
    verticalScrollBar()->setRange(0, std::max(0, lineCount() - shown));
    const double width = 2 * kMargin + columns_ * advance_;
    const int viewWidth = viewport()->width();
    horizontalScrollBar()->setPageStep(viewWidth);
    // The horizontal range is the text's pixel width, margins included, less the viewport's width.
    horizontalScrollBar()->setRange(0, int(std::max(0.0, std::ceil(width) - viewWidth)));
}

void TextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void TextView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) updateMetrics();
}

// Painting reads the scroll bar values directly, so scrolling only needs a repaint, not a shift of
// the pixels.
void TextView::scrollContentsBy(int, int) { viewport()->update(); }

// Characters [from, to) of a line, each at its column, in the pen's colour.
void TextView::paintRun(QPainter& p, int lineIndex, int from, int to, double y) const {
    const QStringView text = line(lineIndex);
    // Each run of tab-free characters is drawn as one string at its own column; tabs are only
    // stepped over, so they take the view's column widths.
    int column = columnOf(text, from);
    int i = from;
    while (i < to) {
        int j = i;
        while (j < to && text[j] != QLatin1Char('\t')) ++j;
        if (j > i) p.drawText(QPointF(columnX(column), y), text.sliced(i, j - i).toString());
        column += j - i;
        if (j < to) column = nextColumn(text[j], column);
        i = j + 1;
    }
}

void TextView::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    p.setFont(font());
    const int h = lineHeight(), ascent = fontMetrics().ascent();
    const QRect area = event->rect();
    const int first = firstVisibleLine();
    // Only the lines that the damaged area touches are painted, and never a line above the first
    // one in sight.
    const int from = std::max(first, first + (area.top() - kMargin) / h);
    // Clamped to the last line, so space below the text paints nothing.
    const int to = std::min(lineCount() - 1, first + (area.bottom() - kMargin) / h);
    // The columns in sight, a character more on either side.
    const double scroll = horizontalScrollBar()->value();
    // The first column index is floored and lowered by one, and the last is raised by one, so
    // glyphs cut by the edges still show.
    const int firstColumn = std::max(0, int(std::floor((scroll - kMargin) / advance_)) - 1);
    const int lastColumn = int(std::ceil((scroll + viewport()->width()) / advance_)) + 1;
    const Pos selFrom = std::min(anchor_, cursor_), selTo = std::max(anchor_, cursor_);
    const QColor textColor = palette().color(QPalette::Text);
    const QColor selectedColor = palette().color(QPalette::HighlightedText);
    const QColor highlight = palette().color(QPalette::Highlight);

    for (int i = from; i <= to; ++i) {
        const QStringView text = line(i);
        const double top = kMargin + (i - first) * h, baseline = top + ascent;
        // Only the characters in the visible columns are drawn, so a very long line costs only
        // what fits in the viewport.
        const int a = indexFromColumn(text, firstColumn), b = indexFromColumn(text, lastColumn);
        p.setPen(textColor);
        paintRun(p, i, a, b, baseline);
        // A line outside a non-empty selection gets only the plain text.
        if (selFrom == selTo || i < selFrom.line || i > selTo.line) continue;
        const int s = std::max(a, i == selFrom.line ? selFrom.index : 0);
        // This line's share of the selection, cut to the range that was painted.
        const int e = std::min(b, i == selTo.line ? selTo.index : int(text.size()));
        if (s < e) {
            const double x0 = columnX(columnOf(text, s)), x1 = columnX(columnOf(text, e));
            // The highlight is filled first, then the selected characters are drawn again over it
            // in the highlighted-text colour.
            p.fillRect(QRectF(x0, top, x1 - x0, h), highlight);
            p.setPen(selectedColor);
            paintRun(p, i, s, e, baseline);
        }
        // A block half a column wide after the text shows that this line's end is in the
        // selection.
        if (i < selTo.line) {  // the line's end is selected too
            const double x = columnX(columnOf(text, int(text.size())));
            p.fillRect(QRectF(x, top, advance_ / 2, h), highlight);
        }
    }
}

TextView::Pos TextView::posAt(QPoint at) const {
    // The row comes from y, clamped so that points above or below the text land on the first or
    // last line.
    const int lineIndex = std::clamp(firstVisibleLine() + int(std::floor(double(at.y() - kMargin) / lineHeight())), 0,
                                     lineCount() - 1);
    // A fractional column in text coordinates, with the horizontal scroll added back in.
    const double column = (at.x() + horizontalScrollBar()->value() - kMargin) / advance_;
    return {lineIndex, indexNearColumn(line(lineIndex), column)};
}

void TextView::selectionChanged() { viewport()->update(); }

QString TextView::selectedText() const {
    // Pos compares by line first, then by index, so min and max order the two ends whichever way
    // the drag went.
    const Pos a = std::min(anchor_, cursor_), b = std::max(anchor_, cursor_);
    if (a == b) return {};
    if (a.line == b.line) return line(a.line).sliced(a.index, b.index - a.index).toString();
    // The lines are joined with "\n" whatever line ends the text had.
    QString out = line(a.line).sliced(a.index).toString();
    for (int i = a.line + 1; i < b.line; ++i) {
        out += QLatin1Char('\n');
        out += line(i);
    }
    out += QLatin1Char('\n');
    out += line(b.line).first(b.index);
    return out;
}

void TextView::selectAll() {
    anchor_ = {};
    // Ends after the last character of the last line.
    cursor_ = {lineCount() - 1, int(line(lineCount() - 1).size())};
    selectionChanged();
}

void TextView::copy() const {
    if (anchor_ != cursor_) QGuiApplication::clipboard()->setText(selectedText());
}

void TextView::keyPressEvent(QKeyEvent* event) {
    // Copy and Select All are matched as the platform's standard shortcuts before any key is
    // treated as a scroll key.
    if (event == QKeySequence::Copy) {
        copy();
        return event->accept();
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return event->accept();
    }
    QScrollBar* v = verticalScrollBar();
    QScrollBar* hbar = horizontalScrollBar();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Up: v->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: v->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_Left: hbar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Right: hbar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_PageUp: v->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: v->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_Space:
        v->triggerAction(shift ? QAbstractSlider::SliderPageStepSub : QAbstractSlider::SliderPageStepAdd);
        break;
    // Home and End go to the start and end of the text, with or without Ctrl, since only the key
    // is compared.
    case Qt::Key_Home: v->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case Qt::Key_End: v->triggerAction(QAbstractSlider::SliderToMaximum); break;
    default: return QAbstractScrollArea::keyPressEvent(event);
    }
    event->accept();
}

void TextView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        // One wheel notch (120) changes the size by one pixel; smaller deltas from touchpads
        // divide to 0 and are ignored.
        const int steps = event->angleDelta().y() / 120;
        if (steps) {
            QFont f = font();
            // QFontInfo gives the resolved pixel size even when the font was set in points.
            f.setPixelSize(std::clamp(QFontInfo(f).pixelSize() + steps, kMinPixelSize, kMaxPixelSize));
            // This triggers a FontChange event, and changeEvent then recomputes the column width
            // and the scroll ranges.
            setFont(f);
        }
        // Ctrl+wheel is accepted even when the size does not change, so it never scrolls the view.
        return event->accept();
    }
    QAbstractScrollArea::wheelEvent(event);
}

void TextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    const Pos pos = posAt(at);
    // A press within the double-click interval after a double click is a triple click. The timer
    // is invalidated so that a fourth press starts over.
    const bool tripleClick = sinceDoubleClick_.isValid() &&
                             sinceDoubleClick_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
    sinceDoubleClick_.invalidate();
    if (tripleClick) {
        anchor_ = {pos.line, 0};
        // The whole line, its end included: up to the start of the next line, or to the end of the
        // last line.
        cursor_ = pos.line + 1 < lineCount() ? Pos{pos.line + 1, 0} : Pos{pos.line, int(line(pos.line).size())};
        unit_ = Unit::Line;
    } else {
        // Shift keeps the old anchor, so the selection extends from it.
        if (!(event->modifiers() & Qt::ShiftModifier)) anchor_ = pos;
        cursor_ = pos;
        unit_ = Unit::Character;
    }
    selecting_ = true;
    lastMouse_ = at;
    selectionChanged();
    event->accept();
}

void TextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(event);
    const Pos pos = posAt(event->position().toPoint());
    const QString text = line(pos.line).toString();
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    words.setPosition(std::min<qsizetype>(pos.index, text.size()));
    // Starts at the word boundary at the click, or at the boundary before it.
    qsizetype start = words.isAtBoundary() ? words.position() : words.toPreviousBoundary();
    words.setPosition(start);
    qsizetype end = words.toNextBoundary();
    // Both boundary calls return -1 when there is no such boundary; the selection then falls back
    // to the line's start or end.
    if (start < 0) start = 0;
    if (end < 0) end = text.size();
    anchor_ = {pos.line, int(start)};
    cursor_ = {pos.line, int(end)};
    unit_ = Unit::Word;
    // A drag after a double click passes to the base class and leaves the word selected.
    selecting_ = false;
    sinceDoubleClick_.start();
    selectionChanged();
    event->accept();
}

void TextView::extendSelectionTo(QPoint at) {
    // Word and line selections are kept whole: neither dragging nor auto-scroll changes them.
    if (unit_ != Unit::Character) return;
    const Pos pos = posAt(at);
    if (pos == cursor_) return;
    cursor_ = pos;
    selectionChanged();
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
    lastMouse_ = event->position().toPoint();
    extendSelectionTo(lastMouse_);
    // The 50 ms timer runs only while a drag is outside the viewport, and it is not restarted if
    // it is already running.
    if (viewport()->rect().contains(lastMouse_))
        autoScroll_.stop();
    else if (!autoScroll_.isActive())
        autoScroll_.start(50, this);
    event->accept();
}

void TextView::timerEvent(QTimerEvent* event) {
    if (event->timerId() != autoScroll_.timerId()) return QAbstractScrollArea::timerEvent(event);
    // Each tick scrolls one step toward the pointer along each axis it lies beyond. The selection
    // is then extended to the same point, which now maps to text further along.
    const QRect r = viewport()->rect();
    if (lastMouse_.y() < r.top()) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (lastMouse_.y() > r.bottom()) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (lastMouse_.x() < r.left()) horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (lastMouse_.x() > r.right()) horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    extendSelectionTo(lastMouse_);
}

void TextView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
    selecting_ = false;
    autoScroll_.stop();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Where the system has a primary selection, the finished selection is placed there as well.
    if (anchor_ != cursor_ && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
    event->accept();
}

void TextView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copyAction = menu.addAction(withShortcut("&Copy", QKeySequence::Copy), this, [this] { copy(); });
    copyAction->setEnabled(anchor_ != cursor_);
    menu.addSeparator();
    menu.addAction(withShortcut("Select All", QKeySequence::SelectAll), this, [this] { selectAll(); });
    // exec blocks until the menu closes, so the menu can live on the stack.
    menu.exec(event->globalPos());
}

QPoint cascadePosition(const QRect& available, const QSize& frame, std::optional<QPoint> previous) {
    // With area (0,0,1000,800), frame 400×300 and previous (610,100), the point is (640,130).
    // Since 640+400 exceeds 1000, x restarts at 0 and y stays 130.
    QPoint at = available.topLeft();
    if (previous) {
        at = *previous + QPoint(kCascadeStep, kCascadeStep);
        if (at.x() < available.left() || at.x() + frame.width() > available.left() + available.width())
            at.setX(available.left());
        if (at.y() < available.top() || at.y() + frame.height() > available.top() + available.height())
            at.setY(available.top());
    }
    return at;
}

namespace {

QFont monospacedFont() {
    QFont font;
    // The first installed family in the list is used. If the resolved font is not fixed pitch, the
    // system's fixed font replaces it, set to 14 pixels.
    for (const char* family : {"Liberation Mono", "DejaVu Sans Mono"}) {
        if (QFontDatabase::hasFamily(QString::fromLatin1(family))) {
            font = QFont(QString::fromLatin1(family));
            break;
        }
    }
    if (!QFontInfo(font).fixedPitch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(14);
    return font;
}

// The part of the owner's screen that windows may take.
QRect availableArea(QWidget* owner) {
    // Uses the owner's screen, else the primary screen, else an 800×600 area.
    QScreen* screen = owner ? owner->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

TextView* newWindow(QWidget* owner) {
    // The owner is the parent, but the Qt::Window flag makes the view its own top-level window. It
    // is deleted when closed, and any QPointer to it then reads as null.
    auto* view = new TextView(owner);
    view->setObjectName(QStringLiteral("textViewer"));
    view->setWindowFlag(Qt::Window);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setFont(monospacedFont());
    const QFontMetrics metrics(view->font());
    const QRect avail = availableArea(owner);
    // Wide enough for 100 columns, but at most three quarters of the available width; two thirds
    // of the available height.
    view->resize(std::min(metrics.horizontalAdvance(QLatin1Char('0')) * 100, avail.width() * 3 / 4),
                 avail.height() * 2 / 3);
    return view;
}

}  // namespace

QString TextViewers::decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    // If any byte sequence is not valid UTF-8, the whole text is decoded as Latin-1 instead, which
    // maps every byte to a character.
    QString text = utf8(bytes);
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    return text;
}

bool TextViewers::show(const QString& path) {
    const QFileInfo info(path);
    QFile file(path);
    // Directories are rejected before any attempt to open them.
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) return false;
    QString text = decode(file.readAll());
    // A read error after opening also gives false, and no window is created or changed.
    if (file.error() != QFileDevice::NoError) return false;

    const QString key = info.absoluteFilePath();
    // operator[] creates a null entry for a new path, and a window that has closed also reads as
    // null, so both cases open a new window.
    QPointer<TextView>& window = windows_[key];
    if (!window) {
        window = newWindow(owner_);
        // Down and right of the window opened before, so that windows opened
        // together all show; the frame the window system adds to the last
        // one is counted in.
        QSize frame = window->size();
        std::optional<QPoint> previous;
        if (lastPlaced_) {
            previous = lastPlaced_->pos();
            // Adds the decoration the window system put around the last window, so the new frame's
            // extent includes it.
            frame += lastPlaced_->frameGeometry().size() - lastPlaced_->size();
        }
        window->move(cascadePosition(availableArea(owner_), frame, previous));
        // lastPlaced_ reads as null once that window is gone, so the next window starts at the top
        // left.
        lastPlaced_ = window;
    }
    window->setWindowTitle(info.fileName());
    // Reloading resets the scroll position and clears the selection.
    window->setPlainText(std::move(text));
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

void TextViewers::closeAll() {
    // Each window is deleted on close, and the map is emptied so the next show opens fresh
    // windows.
    for (auto& [path, window] : windows_)
        if (window) window->close();
    windows_.clear();
}

}  // namespace plat
