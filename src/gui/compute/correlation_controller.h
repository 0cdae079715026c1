#pragma once
#include <QObject>
#include <QString>

#include "gui/widgets/shell_services.h"

class QWidget;

// The "Correlation Coefficient" area of the "Table" page, where the list is shown: the
// reference's caption and one container of rows for each kind (source, elastic).
class CorrelationArea {
  public:
    // "Reference:" and the reference curve's name.
    virtual void showReference(const QString& name) = 0;
    // Removes every row of the earlier run.
    virtual void clearCorrelationRows() = 0;
    // A new, empty container for one run's rows (source or elastic); it replaces the
    // previous run's container of that kind.
    virtual QWidget* newCorrelationRows(bool elastic) = 0;

  protected:
    ~CorrelationArea() = default;
};

// Calculation > Correlation Coefficients: the reference curve chosen in Tselectlog, then a
// row per source curve and, when elastic results exist, per elastic parameter, with the
// curve's correlation coefficient with the reference, in the "Correlation Coefficient" area
// of the "Table" page. Rows stand 25 pixels apart from top 50; the page grows to hold them.
class CorrelationController : public QObject {
    Q_OBJECT
  public:
    CorrelationController(ShellServices& shell, CorrelationArea& area, QObject* parent = nullptr);

    // The curve the last run correlated with; empty while none was chosen.
    QString referenceLog() const { return referenceName_; }

    // Where row i (1-based, source rows first) of a run stands, and the "Table" page height
    // a run of that many rows needs at least.
    static int rowTop(int row) { return (row + 1) * 25; }
    static constexpr int kFirstPageHeight = 610;
    static int pageHeightFor(int rows, int currentHeight);

  public slots:
    void computeCorrelations();

  private:
    ShellServices& shell_;
    CorrelationArea& area_;
    QString referenceName_;
};
