#include "reports/engine/ReportPreview.h"

#include "platform/Cursor.h"
#include "platform/Error.h"
#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "reports/engine/Renderer.h"
#include "shared/ErrorLog.h"

#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <atomic>
#include <chrono>
#include <exception>
#include <limits>
#include <optional>
#include <thread>

namespace {

ReportPreview::FileChooser g_chooser;
QString g_exportFolder; // where the last export went

// The folder "Export PDF" proposes: that of the last export, else the
// user's documents folder, else the home folder.
QString exportFolder()
{
    if (!g_exportFolder.isEmpty() && QFileInfo(g_exportFolder).isDir())
        return g_exportFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

// The page that stands for the last one, whatever the count.
constexpr int kLastPage = std::numeric_limits<int>::max();

// A progress dialog that leaves the program usable; it shows once the wait
// has lasted a moment.
void setUpProgress(QProgressDialog &dialog, const QString &caption)
{
    dialog.setWindowTitle(caption);
    dialog.setWindowModality(Qt::NonModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(150);
}

QString layingOutText(int pagesSoFar)
{
    return QStringLiteral("Laying out the rest of the pages: %1 so far").arg(pagesSoFar);
}

// The printing and exporting under way, for stopPainting().
struct Painting
{
    std::atomic<bool> *cancelled;
    const std::atomic<bool> *finished;
};
QList<Painting> g_paintings;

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

// The preview's controls in groups that stand side by side while the window
// is wide enough and go on to the next line when it is not, so that no
// button is ever narrower than its caption.
class WrappingRow : public QLayout
{
public:
    explicit WrappingRow(QWidget *parent) : QLayout(parent)
    {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(6);
    }
    ~WrappingRow() override
    {
        while (QLayoutItem *item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem *item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override
    {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override
    {
        int width = 0;
        int height = 0;
        for (const QLayoutItem *item : m_items) {
            width += (width > 0 ? spacing() : 0) + item->sizeHint().width();
            height = qMax(height, item->sizeHint().height());
        }
        return {width, height};
    }
    QSize minimumSize() const override
    {
        QSize size;
        for (const QLayoutItem *item : m_items)
            size = size.expandedTo(item->sizeHint());
        return size;
    }
    void setGeometry(const QRect &rect) override
    {
        QLayout::setGeometry(rect);
        place(rect, true);
    }

private:
    // Lays the groups out line by line from the left, the last group of
    // each line pushed to its right end; returns the height used.
    int place(const QRect &rect, bool apply) const
    {
        const int gap = spacing();
        int y = rect.y();
        int start = 0;
        while (start < m_items.size()) {
            int end = start;
            int used = 0;
            int lineHeight = 0;
            while (end < m_items.size()) {
                const QSize size = m_items.at(end)->sizeHint();
                const int needed = used + (end > start ? gap : 0) + size.width();
                if (end > start && needed > rect.width())
                    break;
                used = needed;
                lineHeight = qMax(lineHeight, size.height());
                ++end;
            }
            if (apply) {
                int x = rect.x();
                for (int i = start; i < end; ++i) {
                    const QSize size = m_items.at(i)->sizeHint();
                    if (i == end - 1 && end - start > 1)
                        x = qMax(x, rect.right() + 1 - size.width());
                    m_items.at(i)->setGeometry(QRect(QPoint(x, y + (lineHeight - size.height()) / 2), size));
                    x += size.width() + gap;
                }
            }
            y += lineHeight + (end < m_items.size() ? gap : 0);
            start = end;
        }
        return y - rect.y();
    }

    QList<QLayoutItem *> m_items;
};

// A group of controls side by side, at its natural width.
QHBoxLayout *controlGroup(QWidget *owner, WrappingRow *row)
{
    auto *group = new QWidget(owner);
    auto *layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(group);
    return layout;
}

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
    build();
}

ReportPreview::ReportPreview(std::shared_ptr<Report::Pagination> pagination, QWidget *parent)
    : QWidget(parent), m_pagination(std::move(pagination)), m_model(m_pagination->current())
{
    build();
    connect(m_pagination.get(), &Report::Pagination::finished, this, &ReportPreview::laidOut);
    if (m_pagination->isFinished())
        laidOut();
}

bool ReportPreview::isLaidOut() const
{
    return !m_pagination;
}

std::shared_ptr<const Report::PageModel> ReportPreview::sharedModel() const
{
    if (m_pagination) {
        std::optional<HourglassGuard> hourglass;
        if (!m_pagination->isFinished())
            hourglass.emplace();
        m_model = m_pagination->wait();
    }
    return m_model;
}

// The rest of the pages are there: the count and "%P" are known now.
void ReportPreview::laidOut()
{
    if (!m_pagination)
        return;
    // A layout that failed after its first pages leaves those to show; the
    // error box says why.
    const std::shared_ptr<Report::Pagination> pagination = std::move(m_pagination);
    runGuarded(previewHandler(QStringLiteral("LayOutPages")), this, [&] { m_model = pagination->wait(); });
    m_pageBox->setRange(1, qMax(1, m_model->pageCount()));
    updateControls();
    m_view->update();
    if (m_wantedPage >= 0)
        showPage(m_wantedPage);
}

void ReportPreview::build()
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(m_model->displayName);

    auto *controls = new QWidget(this);
    controls->setObjectName(QStringLiteral("controls"));
    auto *row = new WrappingRow(controls);
    QHBoxLayout *bar = controlGroup(controls, row);
    auto button = [&](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::TabFocus);
        bar->addWidget(b);
        return b;
    };
    // The page buttons are as narrow as their captions.
    auto pageButton = [&](const QString &name, const QString &text, const QString &spoken) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setObjectName(name);
        b->setAccessibleName(spoken);
        b->setFocusPolicy(Qt::TabFocus);
        bar->addWidget(b);
        return b;
    };
    m_first = pageButton(QStringLiteral("cmdFirst"), QStringLiteral("|<"), QStringLiteral("First page"));
    m_previous = pageButton(QStringLiteral("cmdPrevious"), QStringLiteral("<"), QStringLiteral("Previous page"));
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("txtPage"));
    m_pageBox->setAccessibleName(QStringLiteral("Page number"));
    m_pageBox->setRange(1, m_pagination ? std::numeric_limits<int>::max() : qMax(1, m_model->pageCount()));
    bar->addWidget(m_pageBox);
    m_pages = new QLabel(this);
    m_pages->setObjectName(QStringLiteral("lblPages"));
    bar->addWidget(m_pages);
    m_next = pageButton(QStringLiteral("cmdNext"), QStringLiteral(">"), QStringLiteral("Next page"));
    m_last = pageButton(QStringLiteral("cmdLast"), QStringLiteral(">|"), QStringLiteral("Last page"));
    bar = controlGroup(controls, row);
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cboZoom"));
    m_zoomBox->addItem(QStringLiteral("Fit Width"), kFitWidth);
    m_zoomBox->addItem(QStringLiteral("Whole Page"), kWholePage);
    for (int percent : {50, 75, 100, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    bar->addWidget(m_zoomBox);
    bar = controlGroup(controls, row);
    m_print = button(QStringLiteral("cmdPrint"), QStringLiteral("Print"));
    m_export = button(QStringLiteral("cmdExport"), QStringLiteral("Export PDF..."));
    QPushButton *close = button(QStringLiteral("cmdClose"), QStringLiteral("Close"));

    m_view = new PageView(this);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPage"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setWidget(m_view);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(controls);
    layout->addWidget(m_scroll, 1);
    m_scroll->installEventFilter(this);

    connect(m_first, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(m_previous, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QToolButton::clicked, this, &ReportPreview::showLastPage);
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) { showPage(value - 1); });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this, &ReportPreview::applyZoomChoice);
    connect(m_print, &QPushButton::clicked, this, &ReportPreview::printReport);
    connect(m_export, &QPushButton::clicked, this, &ReportPreview::exportWithChooser);
    connect(close, &QPushButton::clicked, this, &ReportPreview::closeFrame);
    // The page keys turn pages wherever the focus is in the preview: the
    // scroll area, once the page is clicked, would scroll with them.
    for (const auto &[key, step] : {std::pair{Qt::Key_PageDown, 1}, std::pair{Qt::Key_PageUp, -1}}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step] { showPage(m_page + step); });
    }

    // A preview opens showing the page's whole width.
    m_zoomBox->setCurrentIndex(m_zoomBox->findData(kFitWidth));
    updateControls();
}

// The page at actual size with the controls above it; the window that
// holds the preview keeps it within its own area.
QSize ReportPreview::sizeHint() const
{
    const double perTwip = m_view->logicalDpiX() / kTwipsPerInch;
    const QSize page(int(m_model->paper.width() * perTwip) + 2 * kPageMargin,
                     int(m_model->paper.height() * perTwip) + 2 * kPageMargin);
    const int scrollBar = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    const QMargins margins = layout()->contentsMargins();
    const QSize controls = layout()->itemAt(0)->sizeHint();
    const int width = qMax(controls.width(), page.width() + scrollBar + 2 * m_scroll->frameWidth() + 4);
    return {width + margins.left() + margins.right(),
            controls.height() + layout()->spacing() + page.height() + 2 * m_scroll->frameWidth() + 4
                + margins.top() + margins.bottom()};
}

bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll && event->type() == QEvent::Resize)
        applyZoomChoice();
    return QWidget::eventFilter(watched, event);
}

// A fixed scale as chosen; "Fit Width" and "Whole Page" fit the page to the
// room the window gives it, again whenever that room changes. The room
// leaves space for a vertical scroll bar, so fitting the width never needs a
// horizontal one.
void ReportPreview::applyZoomChoice()
{
    const double choice = m_zoomBox->currentData().toDouble();
    if (choice > 0) {
        setZoom(choice);
        return;
    }
    const int scrollBar = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    const QSize room = m_scroll->contentsRect().size() - QSize(scrollBar + 2 * kPageMargin, 2 * kPageMargin);
    const double perTwip = m_view->logicalDpiX() / kTwipsPerInch;
    const double byWidth = room.width() / (m_model->paper.width() * perTwip);
    const double byHeight = room.height() / (m_model->paper.height() * perTwip);
    setZoom(choice == kFitWidth ? byWidth : qMin(byWidth, byHeight));
}

void ReportPreview::showPage(int page)
{
    if (page >= m_model->pageCount() && m_pagination && !m_pagination->isFinished()) {
        waitForPage(page);
        return;
    }
    // This page takes the place of one still waited for.
    m_wantedPage = -1;
    if (m_pageWait) {
        m_pageWait->deleteLater();
        m_pageWait = nullptr;
    }
    if (page >= m_model->pageCount() && m_pagination)
        laidOut();
    page = qBound(0, page, qMax(0, m_model->pageCount() - 1));
    if (page != m_page) {
        m_page = page;
        m_scroll->verticalScrollBar()->setValue(0);
        m_view->update();
    }
    updateControls();
}

void ReportPreview::showLastPage()
{
    showPage(kLastPage);
}

// The page shows once the layout has finished (laidOut); the dialog says
// how far it has got, and its Cancel leaves the preview where it is.
void ReportPreview::waitForPage(int page)
{
    m_wantedPage = page;
    const QString caption = page == kLastPage ? QStringLiteral("Last page") : QStringLiteral("Page %1").arg(page + 1);
    if (m_pageWait) {
        m_pageWait->setWindowTitle(caption);
        return;
    }
    auto *dialog = new QProgressDialog(this);
    setUpProgress(*dialog, caption);
    dialog->setRange(0, 0);
    dialog->setLabelText(layingOutText(m_pagination->pagesLaidOut()));
    auto *poll = new QTimer(dialog);
    poll->setInterval(50);
    connect(poll, &QTimer::timeout, dialog, [this, dialog] {
        if (m_pagination)
            dialog->setLabelText(layingOutText(m_pagination->pagesLaidOut()));
    });
    poll->start();
    connect(dialog, &QProgressDialog::canceled, this, [this, dialog] {
        m_wantedPage = -1;
        m_pageWait = nullptr;
        dialog->deleteLater();
    });
    m_pageWait = dialog;
    dialog->setValue(0);
}

void ReportPreview::setZoom(double zoom)
{
    m_zoom = qBound(0.1, zoom, 8.0);
    m_view->updateSize();
}

void ReportPreview::updateControls()
{
    const int count = m_model->pageCount();
    const bool more = m_page + 1 < count || m_pagination;
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(more);
    m_last->setEnabled(more);
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(m_page + 1);
    m_pages->setText(m_pagination ? QStringLiteral("of ") + Report::unknownPageCount() : QStringLiteral("of %1").arg(count));
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            showLastPage();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

// Paints on a worker thread behind a progress dialog ("Page n of N",
// Cancel) while the window's event loop goes on: the program stays usable,
// and so does this preview but for printing and exporting again. While the
// rest of the pages are still being laid out, the worker waits for them
// first and the dialog says how far the layout has got. Closing the preview
// meanwhile cancels the painting and closes it after. Returns what paint
// returned (false: cancelled); rethrows what it or the layout threw.
bool ReportPreview::paintAside(const QString &caption, const Paint &paint)
{
    // The whole model, or the layout that is making it.
    const std::shared_ptr<Report::Pagination> pagination = m_pagination;
    const std::shared_ptr<const Report::PageModel> model = pagination ? nullptr : m_model;
    std::atomic<int> pages{model ? model->pageCount() : -1}; // -1 until laid out
    std::atomic<int> done{0};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    bool result = false;
    std::exception_ptr error;

    QProgressDialog dialog(this);
    setUpProgress(dialog, caption);
    auto pageText = [&pages](int n) {
        const int count = pages;
        return QStringLiteral("Page %1 of %2").arg(qMin(n + 1, count)).arg(count);
    };
    bool counting = false; // the dialog counts pages
    auto count = [&] {
        counting = true;
        dialog.setRange(0, qMax(1, int(pages)));
        dialog.setLabelText(pageText(0));
    };
    if (model) {
        count();
    } else {
        dialog.setRange(0, 0);
        dialog.setLabelText(layingOutText(pagination->pagesLaidOut()));
    }
    dialog.setValue(0);
    QObject::connect(&dialog, &QProgressDialog::canceled, [&cancelled] { cancelled = true; });
    m_progress = &dialog;
    m_cancelPaint = &cancelled;
    g_paintings.append(Painting{&cancelled, &finished});
    m_print->setEnabled(false);
    m_export->setEnabled(false);

    QEventLoop loop;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished) {
            loop.quit();
            return;
        }
        if (cancelled)
            return;
        if (!counting) {
            if (pages < 0) {
                dialog.setLabelText(layingOutText(pagination->pagesLaidOut()));
                return;
            }
            count();
        }
        const int n = done;
        if (n != dialog.value()) {
            dialog.setValue(n);
            dialog.setLabelText(pageText(n));
        }
    });
    std::thread worker([&] {
        try {
            std::shared_ptr<const Report::PageModel> whole = model;
            if (!whole) {
                while (!cancelled && !pagination->waitFor(std::chrono::milliseconds(20))) {
                }
                if (!cancelled)
                    whole = pagination->wait();
            }
            if (whole) {
                const PrintJob job = ReportRenderer::printJob(std::move(whole));
                pages = job.pageCount;
                result = paint(job, [&](int n) {
                    done = n;
                    return !cancelled;
                });
            }
        } catch (...) {
            error = std::current_exception();
        }
        finished = true;
    });
    poll.start();
    loop.exec();
    // The loop also ends when the program quits: the painting stops then.
    if (!finished)
        cancelled = true;
    worker.join();
    g_paintings.removeIf([&](const Painting &p) { return p.finished == &finished; });
    m_progress = nullptr;
    m_cancelPaint = nullptr;
    m_print->setEnabled(true);
    m_export->setEnabled(true);
    if (m_closeWhenDone)
        QTimer::singleShot(0, this, &ReportPreview::closeFrame);
    if (error)
        std::rethrow_exception(error);
    return result;
}

void ReportPreview::stopPainting()
{
    for (const Painting &p : std::as_const(g_paintings))
        *p.cancelled = true;
    for (const Painting &p : std::as_const(g_paintings))
        while (!*p.finished)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

void ReportPreview::closeFrame()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        QWidget::close();
}

void ReportPreview::closeEvent(QCloseEvent *event)
{
    if (m_cancelPaint) {
        m_closeWhenDone = true;
        *m_cancelPaint = true;
        m_progress->hide();
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void ReportPreview::printReport()
{
    runGuarded(previewHandler(QStringLiteral("cmdPrint_Click")), this, [this] {
        // Without a printer there is no waiting for the layout first.
        if (!Printing::hasDefaultPrinter())
            throw AppError(ErrorNumber::PrinterError, QStringLiteral("Printer error"));
        const bool printed = paintAside(QStringLiteral("Print"), [](const PrintJob &job, const Printing::PageDone &pageDone) {
            return Printing::print(job, pageDone);
        });
        if (!printed)
            MsgBox::ok(QStringLiteral("Printing was cancelled: the pages after those already sent were not printed. "),
                       MsgBox::Icon::Information);
    });
}

bool ReportPreview::exportPdf(const QString &path)
{
    bool written = false;
    const bool ok = runGuarded(previewHandler(QStringLiteral("cmdExport_Click")), this, [&] {
        written = paintAside(QStringLiteral("Export PDF"), [&path](const PrintJob &job, const Printing::PageDone &pageDone) {
            return Printing::writePdf(job, path, pageDone);
        });
        if (!written)
            MsgBox::ok(QStringLiteral("The export was cancelled: no file was written. "), MsgBox::Icon::Information);
    });
    return ok && written;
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
    const QString suggested = QDir(exportFolder()).filePath(name.trimmed() + QStringLiteral(".pdf"));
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
    if (!exportPdf(path))
        return;
    const QFileInfo file(path);
    g_exportFolder = file.absolutePath();
    MsgBox::ok(QStringLiteral("The report was saved as:\n\n") + QDir::toNativeSeparators(file.absoluteFilePath()) + QStringLiteral("  "),
               MsgBox::Icon::Information);
}
