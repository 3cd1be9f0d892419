#pragma once
#include "reports/engine/Paginator.h"

#include <QWidget>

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

    const Report::PageModel &model() const { return *m_model; }
    std::shared_ptr<const Report::PageModel> sharedModel() const { return m_model; }
    int currentPage() const { return m_page; } // 0-based
    void showPage(int page);
    double zoom() const { return m_zoom; }     // 1.0 = actual size; it opens fitting the page's width
    void setZoom(double zoom);

    void printReport();                        // errors are reported here
    bool exportPdf(const QString &path);       // false after reporting an error

    // The save-file question of "Export PDF": returns the chosen path, or an
    // empty text when the user cancels. Tests put their own in place.
    using FileChooser = std::function<QString(QWidget *parent, const QString &suggestedPath)>;
    static void setFileChooser(FileChooser chooser); // none: the standard dialog

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyZoomChoice();
    void exportWithChooser();
    void updateControls();

    class PageView;
    std::shared_ptr<const Report::PageModel> m_model;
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
};
