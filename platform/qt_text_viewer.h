// Read-only windows that show text files: one window per file, monospaced,
// scrollable, not modal. Qt widgets: GUI thread only.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace plat {

// A read-only view of a text that keeps the text once, with the starts of
// its lines, and paints only the lines in sight: a file of a few hundred
// thousand lines shows at once. Lines end at "\n", "\r\n" or "\r" and are
// never wrapped; a tab advances to the next multiple of eight columns.
// The mouse selects (drag, shift+click, double click a word, triple click a
// line); Ctrl+C copies the selection, Ctrl+A selects all, Ctrl+wheel changes
// the font size. Arrows, Page Up/Down, Space, Home/End, Ctrl+Home/End and
// the wheel scroll.
class TextView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TextView(QWidget* parent = nullptr);

    // Replaces the text: scrolled to its start, nothing selected.
    void setPlainText(QString text);
    // The text with each line end as "\n".
    QString toPlainText() const;
    int lineCount() const { return int(starts_.size()); }
    QStringView line(int index) const;
    // Always true: the view has no way to change the text.
    bool isReadOnly() const { return true; }

    // The first line in sight, at the top of the viewport.
    int firstVisibleLine() const;
    // The viewport rectangle line `index` is painted in (it may lie outside
    // the viewport).
    QRect lineRect(int index) const;
    // Where column `column` of the text starts, in viewport pixels.
    double columnX(int column) const;

    QString selectedText() const;
    void selectAll();
    void copy() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Pos {
        int line = 0;
        int index = 0;  // in the line's characters
        auto operator<=>(const Pos&) const = default;
    };

    qsizetype lineEnd(int index) const;
    int lineHeight() const;
    int visibleLines() const;
    void updateMetrics();
    void updateScrollBars();
    Pos posAt(QPoint viewportPos) const;
    void extendSelectionTo(QPoint viewportPos);
    void selectionChanged();
    void paintRun(class QPainter& p, int lineIndex, int from, int to, double y) const;

    QString text_;
    std::vector<qsizetype> starts_;  // where each line starts in text_
    int columns_ = 0;                // of the widest line
    double advance_ = 8;             // one column, in pixels
    Pos anchor_, cursor_;            // the selection, empty when equal
    bool selecting_ = false;
    enum class Unit { Character, Word, Line } unit_ = Unit::Character;
    QElapsedTimer sinceDoubleClick_;
    QPoint lastMouse_;
    QBasicTimer autoScroll_;
};

// Where a new window of size `frame` goes in `available`: 30 pixels right of
// and below `previous` (the last window placed, when one is still open),
// else at the top left. Along each axis the cascade starts again at the
// area's edge where the window would leave it, so the window stays inside
// `available` whenever it fits there.
QPoint cascadePosition(const QRect& available, const QSize& frame, std::optional<QPoint> previous);

class TextViewers {
public:
    // Windows are owned by `owner` (they close with it) but stand on their own.
    explicit TextViewers(QWidget* owner) : owner_(owner) {}

    // Shows the file in its window, reading it again when the window is open
    // already; the window is raised. A new window opens down and right of the
    // one opened before it. False, and nothing shown, when the file cannot be
    // read.
    bool show(const QString& path);
    // Closes every window.
    void closeAll();

    // The file's text as a window shows it: UTF-8, or Latin-1 when the bytes
    // are no valid UTF-8.
    static QString decode(const QByteArray& bytes);

private:
    QWidget* owner_;
    std::map<QString, QPointer<TextView>> windows_;  // by absolute path
    QPointer<TextView> lastPlaced_;                   // the newest window
};

}  // namespace plat
