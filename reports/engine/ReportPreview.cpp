#include "reports/engine/ReportPreview.h"

#include "platform/Cursor.h"
#include "platform/Printing.h"
#include "reports/engine/Renderer.h"
#include "shared/ErrorLog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

ReportPreview::FileChooser g_chooser;

constexpr double kTwipsPerInch = 1440.0;
constexpr int kPageMargin = 12; // pixels of grey around the page

ErrorHandler previewHandler(const QString &procedure)
{
    ErrorHandler handler;
    handler.logTitle = QStringLiteral("Report Preview");
    handler.procedureName = procedure;
    return handler;
}

// Zoom choices: fit the width, the whole page, or a fixed scale.
constexpr double kFitWidth = -1;
constexpr double kWholePage = -2;

}

// The page itself, painted at the preview's zoom.
class ReportPreview::PageView : public QWidget
{
public:
    explicit PageView(ReportPreview *owner) : QWidget(owner), m_owner(owner)
    {
        setAutoFillBackground(false);
    }

    double pixelsPerTwip() const { return m_owner->m_zoom * logicalDpiX() / kTwipsPerInch; }

    void updateSize()
    {
        const QSizeF paper = m_owner->m_model->paper;
        const double s = pixelsPerTwip();
        setFixedSize(int(paper.width() * s) + 2 * kPageMargin, int(paper.height() * s) + 2 * kPageMargin);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        const QSizeF paper = m_owner->m_model->paper;
        const double s = pixelsPerTwip();
        const QRectF page(kPageMargin, kPageMargin, paper.width() * s, paper.height() * s);
        painter.fillRect(page.translated(3, 3), QColor(0, 0, 0, 80));
        painter.fillRect(page, Qt::white);
        painter.translate(page.topLeft());
        painter.scale(s, s);
        ReportRenderer::paintPage(painter, *m_owner->m_model, m_owner->m_page);
    }

private:
    ReportPreview *m_owner;
};

ReportPreview::ReportPreview(std::shared_ptr<const Report::PageModel> model, QWidget *parent)
    : QWidget(parent), m_model(std::move(model))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(m_model->displayName);

    auto *bar = new QHBoxLayout;
    auto button = [&](const QString &name, const QString &text, const QString &spoken = QString()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        if (!spoken.isEmpty())
            b->setAccessibleName(spoken);
        b->setFocusPolicy(Qt::TabFocus);
        bar->addWidget(b);
        return b;
    };
    m_first = button(QStringLiteral("cmdFirst"), QStringLiteral("|<"), QStringLiteral("First page"));
    m_previous = button(QStringLiteral("cmdPrevious"), QStringLiteral("<"), QStringLiteral("Previous page"));
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("txtPage"));
    m_pageBox->setAccessibleName(QStringLiteral("Page number"));
    m_pageBox->setRange(1, qMax(1, m_model->pageCount()));
    bar->addWidget(m_pageBox);
    m_pages = new QLabel(this);
    m_pages->setObjectName(QStringLiteral("lblPages"));
    bar->addWidget(m_pages);
    m_next = button(QStringLiteral("cmdNext"), QStringLiteral(">"), QStringLiteral("Next page"));
    m_last = button(QStringLiteral("cmdLast"), QStringLiteral(">|"), QStringLiteral("Last page"));
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cboZoom"));
    m_zoomBox->addItem(QStringLiteral("Fit Width"), kFitWidth);
    m_zoomBox->addItem(QStringLiteral("Whole Page"), kWholePage);
    for (int percent : {50, 75, 100, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    bar->addWidget(m_zoomBox);
    bar->addStretch();
    QPushButton *print = button(QStringLiteral("cmdPrint"), QStringLiteral("Print"));
    QPushButton *exportButton = button(QStringLiteral("cmdExport"), QStringLiteral("Export PDF..."));
    QPushButton *close = button(QStringLiteral("cmdClose"), QStringLiteral("Close"));

    m_view = new PageView(this);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPage"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setWidget(m_view);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(m_previous, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { showPage(m_model->pageCount() - 1); });
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) { showPage(value - 1); });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        const double choice = m_zoomBox->itemData(index).toDouble();
        if (choice > 0) {
            setZoom(choice);
            return;
        }
        const QSize area = m_scroll->viewport()->size() - QSize(2 * kPageMargin + 4, 2 * kPageMargin + 4);
        const double perTwip = m_view->logicalDpiX() / kTwipsPerInch;
        const double byWidth = area.width() / (m_model->paper.width() * perTwip);
        const double byHeight = area.height() / (m_model->paper.height() * perTwip);
        setZoom(qMax(0.1, choice == kFitWidth ? byWidth : qMin(byWidth, byHeight)));
    });
    connect(print, &QPushButton::clicked, this, &ReportPreview::printReport);
    connect(exportButton, &QPushButton::clicked, this, &ReportPreview::exportWithChooser);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    m_zoomBox->setCurrentIndex(m_zoomBox->findData(1.0));
    m_view->updateSize();
    resize(900, 700);
    updateControls();
}

void ReportPreview::showPage(int page)
{
    page = qBound(0, page, qMax(0, m_model->pageCount() - 1));
    if (page != m_page) {
        m_page = page;
        m_scroll->verticalScrollBar()->setValue(0);
        m_view->update();
    }
    updateControls();
}

void ReportPreview::setZoom(double zoom)
{
    m_zoom = qBound(0.1, zoom, 8.0);
    m_view->updateSize();
}

void ReportPreview::updateControls()
{
    const int count = m_model->pageCount();
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < count);
    m_last->setEnabled(m_page + 1 < count);
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(m_page + 1);
    m_pages->setText(QStringLiteral("of %1").arg(count));
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(m_page + 1);
        return;
    case Qt::Key_PageUp:
        showPage(m_page - 1);
        return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(m_model->pageCount() - 1);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void ReportPreview::printReport()
{
    runGuarded(previewHandler(QStringLiteral("cmdPrint_Click")), this, [this] {
        HourglassGuard hourglass;
        Printing::print(ReportRenderer::printJob(m_model));
    });
}

bool ReportPreview::exportPdf(const QString &path)
{
    return runGuarded(previewHandler(QStringLiteral("cmdExport_Click")), this, [&] {
        HourglassGuard hourglass;
        Printing::writePdf(ReportRenderer::printJob(m_model), path);
    });
}

void ReportPreview::setFileChooser(FileChooser chooser)
{
    g_chooser = std::move(chooser);
}

void ReportPreview::exportWithChooser()
{
    QString name = m_model->displayName;
    for (QChar &c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char(' ') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(name.trimmed() + QStringLiteral(".pdf"));
    QString path;
    if (g_chooser)
        path = g_chooser(this, suggested);
    else
        path = QFileDialog::getSaveFileName(this, QStringLiteral("Export to PDF"), suggested,
                                            QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    exportPdf(path);
}
