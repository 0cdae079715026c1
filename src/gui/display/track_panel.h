#pragma once
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/chart/track_layout.h"
#include "core/store/subscription.h"
#include "gui/display/depth_chart.h"

namespace lithora::store {
class Table;
}
class TableCurve;
class DepthChartRow;
class DepthRangeBar;
class QAbstractScrollArea;
class QLabel;
class QTimer;

// Owns every track of the "Graph" page (the workspace's track owner): the source tracks,
// one per curve of the source table, in slots 1 .. sourceTrackCount(), and the elastic
// tracks after them. Tracks are children of the Graph page at fixed positions; slots are
// 1-based and grow with the table, there is no fixed limit.
//
// A bound track draws its curve straight from its table's columns (depth = field 1, value =
// its field, found by name): no track keeps a copy of an unfiltered column. While the table
// is filtered the track draws a copy of the visible values, taken again after each change of
// the table. Edits show at once; the axes are fitted again by a rescale. A bound table must
// outlive its tracks (the main window removes the tracks before it closes the tables).
//
// The user arranges the tracks: "Hide Track" and "Show Track" in a track's menu, dragging a
// track's title to another place, dragging its right border to widen or narrow it. While a
// title is dragged a faded image of it follows the mouse and a drop marker stands between
// the tracks where it would land; Escape, or letting go outside the page, gives the drag up
// (a border dragged and given up takes its width back). Held near the left or right edge of
// what the window shows, the title scrolls the page on. The arrangement is kept while the
// workspace's tracks are rebuilt (a new elastic computation) and given up with them (a new
// import, Empty Table).
class TrackPanel : public QObject {
    Q_OBJECT
  public:
    TrackPanel(QWidget* graphPage, QString programFolder, QObject* parent = nullptr);
    ~TrackPanel() override;

    // Starts a new workspace's tracks: removes every track.
    void begin() { removeAll(); }
    void removeAll();

    // One track per curve field (fields 2 .. fieldCount() - 2), bound to the table. Replaces
    // all tracks. Throws lithora::Error when the background bitmap cannot be read; no track
    // is left behind then.
    void buildSourceTracks(lithora::store::Table& source);
    // Unbound tracks for the result fields 2 .. fieldCount() - 2 of the elastic table, after
    // the source tracks, replacing earlier elastic tracks.
    void buildElasticTracks(lithora::store::Table& elastic);
    // Binds the elastic tracks to their table and fits them, in slot order.
    void bindElasticTracks();

    // Re-reads the track's series and fits its value axis.
    void rescaleTrack(int slot);
    void rescaleAll();

    int sourceTrackCount() const { return sourceTrackCount_; }
    int trackCount() const { return static_cast<int>(tracks_.size()); }
    DepthChart* track(int slot) const;

    // The height of every track (kTrackHeight at first; the page gives them more when it
    // grows). The depth-range box stays level with their bottom.
    void setTrackHeight(int height);
    int trackHeight() const { return trackHeight_; }

    // The page's charts lined up: one depth stands on one pixel row of every track.
    void alignTracks();
    // Says again where the tracks draw their depths (plotRowsChanged), as after they were
    // lined up: the depths shown changed.
    void reportPlotRows();
    DepthChartRow* row() const { return row_; }
    // The depth-range box of the page (top, bottom, "Whole well"), below the litholog.
    DepthRangeBar* rangeBar() const { return rangeBar_; }

    // Width of the Graph page when it is shown, for the source table loaded (if any) and the
    // tracks as arranged.
    int graphPageWidth(bool elasticHasRecords, int currentWidth) const;

    // The tracks' arrangement: order, hidden tracks and widths. Setting one fits it to the
    // tracks there are (see lithora::chart::fittedArrangement) and places them.
    using Arrangement = lithora::chart::TrackArrangement;
    Arrangement arrangement() const { return arrangement_; }
    void setArrangement(const Arrangement& arrangement);
    void setTrackShown(int slot, bool shown);
    void moveTrack(int slot, int index);
    void setTrackWidth(int slot, int width);
    // The narrowest a track can be made.
    static constexpr int kNarrowestTrack = 60;

  signals:
    void printRequested(int slot);
    void exportRequested(int slot);
    void minMaxRequested(int slot);
    void logarithmicRequested(int slot);
    void colourRequested(int slot);
    void zoomed(int slot);
    // Where the tracks draw their depths, after they were lined up: the rows of the page (the
    // Graph page's coordinates) of two depths of their range. What stands beside the tracks
    // (the litholog column) lines up with them.
    void plotRowsChanged(double depth1, int row1, double depth2, int row2);
    // The user changed the arrangement. Not for a drag given up.
    void arrangementChanged();
    // The tracks were placed again, also while a border is dragged: the page may need
    // another width.
    void tracksPlaced();

  private:
    struct Binding {
        lithora::store::Table* table = nullptr;
        std::string field;
        bool bound = false;
        std::shared_ptr<TableCurve> curve;
    };

    DepthChart* makeTrack(int slot, int ordinal, const QString& title, const QFont* font);
    void removeFrom(int firstSlot);
    void subscribe(lithora::store::Table& table);
    void onTableEvent(lithora::store::Table* table, int kind);
    // Points a bound track at its table again and fits its depth axis.
    void reread(int slot);
    // Stands every track where the arrangement puts it, shown or hidden.
    void placeTracks();
    void addArrangeItems(DepthChart* track);
    bool eventFilter(QObject* watched, QEvent* event) override;
    int slotOfPlot(const QObject* plot) const;
    // The position among all tracks that a track dropped at page column x takes.
    int dropIndex(int slot, int x) const;
    // The page column of the gap where a track moved to `index` would stand.
    int dropGapX(int slot, int index) const;
    // The mouse moved to `pagePos` while a title is dragged: the faded title follows it and
    // the marker shows where it would land (none outside the page).
    void showTitleDrag(QPoint pagePos);
    // Takes the faded title and the marker away and stops listening for Escape.
    void endDragLooks();
    // Ends a drag: the drop (title) or the width (border) is kept, or given up.
    void finishDrag(QPoint pagePos, bool keep);
    // Escape: the drag ends as if it had not begun.
    void giveUpDrag();
    // The part of the page the window shows (page coordinates), and whether a point lies in it.
    QRect shownPageRect() const;
    bool onShownPage(QPoint pagePos) const;
    // The scrolled area the page stands in, if any.
    QAbstractScrollArea* scrollingArea() const;
    // A tick of the scrolling while a dragged title is held at the edge of the shown page.
    void scrollAtEdge();

    // A title or border being dragged.
    struct Drag {
        // GivenUp: the drag ended (Escape), the button is not let go yet.
        enum Kind { None, Title, Border, GivenUp } kind = None;
        int slot = 0;
        QPoint start;       // page coordinates
        QPoint lastGlobal;  // where the mouse was last, on the screen
        QPoint grab;        // where the track was taken, from its top left corner
        int startWidth = 0;
        bool moving = false;  // moved further than a click
        QPointer<QWidget> plot;
    };

    QPointer<QWidget> page_;
    DepthChartRow* row_ = nullptr;
    DepthRangeBar* rangeBar_ = nullptr;
    QString programFolder_;
    QPixmap background_;
    std::vector<QPointer<DepthChart>> tracks_;
    std::vector<Binding> bindings_;
    // One listener per table the tracks are bound to; it goes with its handle.
    std::map<lithora::store::Table*, lithora::store::Subscription> subscriptions_;
    lithora::store::Table* elastic_ = nullptr;
    int sourceTrackCount_ = 0;
    int sourceFieldCount_ = 0;
    Arrangement arrangement_;
    Drag drag_;
    int trackHeight_ = lithora::kTrackHeight;
    // The faded title that follows the mouse and the line where it would land.
    QPointer<QLabel> dragImage_;
    QPointer<QWidget> dropMarker_;
    // Installed on the application while a drag lasts: Escape gives it up.
    QObject* escapeWatch_ = nullptr;
    // Scrolls the page while a dragged title is held at its shown edge, by scrollStep_.
    QTimer* edgeScroll_ = nullptr;
    int scrollStep_ = 0;
};
