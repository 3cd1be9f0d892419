#pragma once
#include "reports/engine/Pagination.h"

#include "platform/Printing.h"

#include <QPointer>
#include <QProgressDialog>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;

// The preview window of a report: one page at a time, with page
// navigation, zoom, printing (every page, default printer, no dialog) and
// export to PDF. Its title is the report's display name.
class ReportPreview : public QWidget
{
    Q_OBJECT

public:
    explicit ReportPreview(std::shared_ptr<const Report::PageModel> model, QWidget *parent = nullptr);
    // A report still being laid out: its first pages show at once, the
    // page count once the rest is laid out.
    explicit ReportPreview(std::shared_ptr<Report::Pagination> pagination, QWidget *parent = nullptr);

    // The whole model (waits, with the hourglass, while it is laid out).
    const Report::PageModel &model() const { return *sharedModel(); }
    std::shared_ptr<const Report::PageModel> sharedModel() const;
    bool isLaidOut() const;
    int currentPage() const { return m_page; } // 0-based
    // A page not laid out yet shows once it is; meanwhile a progress dialog
    // with Cancel says that the rest are being laid out, and the preview
    // goes on answering. A page past the end shows the last one.
    void showPage(int page);
    void showLastPage();
    double zoom() const { return m_zoom; }     // 1.0 = actual size; it opens fitting the page's width
    void setZoom(double zoom);

    // Both paint on a worker thread behind a progress dialog with Cancel,
    // which leaves the program usable meanwhile; closing the preview
    // cancels them. Pressed while the rest of the pages are still being laid
    // out, the worker waits for them first and the dialog says so; the
    // pages are the same as after the layout.
    void printReport();                        // errors and a cancel are reported here
    bool exportPdf(const QString &path);       // false after reporting an error or a cancel (no file then)
    // Cancels every print and export under way and waits until they have
    // stopped (the program is ending).
    static void stopPainting();

    // The save-file question of "Export PDF": returns the chosen path, or an
    // empty text when the user cancels. Tests put their own in place. It
    // proposes the user's documents folder (the home folder when there is
    // none), then the folder of the last export.
    using FileChooser = std::function<QString(QWidget *parent, const QString &suggestedPath)>;
    static void setFileChooser(FileChooser chooser); // none: the standard dialog

    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Paints the whole report's pages.
    using Paint = std::function<bool(const PrintJob &job, const Printing::PageDone &pageDone)>;
    bool paintAside(const QString &caption, const Paint &paint);
    void waitForPage(int page);
    // Closes the frame the preview stands in, if any, and with it the preview.
    void closeFrame();
    void applyZoomChoice();
    void exportWithChooser();
    void updateControls();

    void build();
    void laidOut();

    class PageView;
    std::shared_ptr<Report::Pagination> m_pagination; // none once laid out
    mutable std::shared_ptr<const Report::PageModel> m_model; // what is shown
    int m_page = 0;
    double m_zoom = 1.0;
    PageView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QToolButton *m_first = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_last = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pages = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_export = nullptr;
    QPointer<QProgressDialog> m_progress;      // while printing or exporting
    QPointer<QProgressDialog> m_pageWait;      // while a page waits for the layout
    int m_wantedPage = -1;                     // that page
    std::atomic<bool> *m_cancelPaint = nullptr; // set: that stops
    bool m_closeWhenDone = false;
};
