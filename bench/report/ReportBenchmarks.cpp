// Lays out and writes to PDF a 10,000-row, 6-column report through the report procedures and the
// report control, against the same boxes and texts drawn directly with QPainter on a PDF writer.
// Run by hand: bench_report [--benchmark_filter=...]. The last line gives the ratio of the two.
#include "BenchReport.h"

#include "framework/zqPrint.h"
#include "report/ReportControl.h"

#include <QApplication>
#include <QDateTime>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>

namespace bench {
namespace {

// Sum of the six column widths: 1000+1500+3200+800+1400+2800 = 10700 twips.
int totalWidth() {
    int total = 0;
    for (const BenchColumn& column : ReportColumns)
        total += column.width;
    return total;
}

// A report window as the procedures need it.
struct BenchWindow {
    // The control, buttons and label are children of form, so all are deleted with it when the
    // window leaves scope.
    BenchWindow() {
        control = new report::ReportControl(&form);
        auto* begin = new QPushButton("&Begin", &form);
        begin->setObjectName("cmdBegin");
        auto* exit = new QPushButton("E&xit", &form);
        exit->setObjectName("cmdExit");
        auto* process = new QLabel(&form);
        process->setObjectName("lblProcess");
    }
    QWidget form;
    report::ReportControl* control;
};

void layOutThroughProcedures(BenchWindow& window) {
    using namespace framework;
    report::ReportControl& ctl = *window.control;
    QString orientation = "P";
    zqPrintStart(window.form, ctl, orientation, false, 0, 0, 0, 0);
    // Centres the table between the margins. With a 12240-twip page width, as DirectReport
    // assumes, (12240 - 1000 - 10700) / 2 gives 270.
    const int offset = static_cast<int>(std::lround((ctl.pageWidth() - 1000 - totalWidth()) / 2.0));
    // newPage starts true so the first row opens page one; pageStarted makes ctl.newPage() run
    // only between pages, never before the first.
    bool newPage = true;
    bool pageStarted = false;
    int y = 0;
    for (int row = 0; row < ReportRows; ++row) {
        if (newPage) {
            if (pageStarted)
                ctl.newPage();
            // Band first, then the heading cells. zqPrintHeadingCell returns the x where the next
            // cell starts.
            zqPrintPageFooter(ctl, "Quorvane", "Benchmark Report", true, true, true, 0);
            int x = ctl.marginLeft() + offset;
            for (const BenchColumn& column : ReportColumns)
                x = zqPrintHeadingCell(ctl, x, HeadingY, RowHeight, column.width, column.heading,
                                       "");
            // Rows begin one row below the headings, at y 1750.
            y = HeadingY + RowHeight;
            newPage = false;
            pageStarted = true;
        }
        int x = ctl.marginLeft() + offset;
        for (size_t c = 0; c < ReportColumns.size(); ++c) {
            const BenchColumn& column = ReportColumns[c];
            x = zqPrintCell(ctl, x, y, RowHeight, column.width, cellText(row, static_cast<int>(c)),
                            column.centred, false, column.rightAt95);
        }
        y += RowHeight;
        // From 1750 in 250-twip steps, the break comes after (14500 - 1750) / 250 = 51 rows. That
        // makes 197 pages for 10,000 rows, the last holding 4.
        if (y >= PageEndY)
            newPage = true;
    }
    zqPrintFinish(window.form, ctl, 0, true);
}

// The same page drawn by hand: fonts, pens and positions as the procedures make them.
class DirectReport {
public:
    // Fonts are sized in pixels as points times 20, so at the writer's 1440 dpi one pixel is one
    // twip and 8 points is 160. Members initialise in declaration order, so the metrics and
    // ascents must stay declared after the fonts they read.
    explicit DirectReport(QPainter& painter)
        : painter_(painter), arial_(font("Liberation Sans", 8, false)),
          arialBold_(font("Liberation Sans", 8, true)), courier_(font("Liberation Mono", 8, false)),
          courierSmall_(font("Liberation Mono", 6, false)), boldMetrics_(arialBold_),
          courierMetrics_(courier_), courierAscent_(courierMetrics_.ascent()),
          smallAscent_(QFontMetricsF(courierSmall_).ascent()), boldAscent_(boldMetrics_.ascent()),
          thin_(Qt::black, 5), border_(Qt::black, 10) {}

    // Letter is 12240 by 15840 twips; the border sits 500 twips inside every edge. Heading cells
    // are filled grey with centred bold text. Courier is left selected for the rows that follow.
    void page(int number) {
        painter_.setPen(border_);
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(QRectF(500, 500, 12240 - 1000, 15840 - 1000));
        band(number);
        int x = 500 + offset_;
        painter_.setFont(arialBold_);
        painter_.setPen(thin_);
        painter_.setBrush(QColor(230, 230, 230));
        for (const BenchColumn& column : ReportColumns) {
            painter_.drawRect(QRectF(x, HeadingY, column.width, RowHeight));
            const double width = boldMetrics_.horizontalAdvance(column.heading);
            // The baseline is 40 twips below the cell top plus the bold ascent; the x centres the
            // measured heading in its column.
            painter_.drawText(QPointF(x + (column.width - width) / 2, HeadingY + 40 + boldAscent_),
                              column.heading);
            x += column.width;
        }
        painter_.setFont(courier_);
    }

    // Black outlines draw the texts too, so a row needs its pen and brush set only once.
    void row(int row, int y) {
        painter_.setPen(thin_);
        painter_.setBrush(Qt::NoBrush);
        int x = 500 + offset_;
        for (size_t c = 0; c < ReportColumns.size(); ++c) {
            const BenchColumn& column = ReportColumns[c];
            painter_.drawRect(QRectF(x, y, column.width, RowHeight));
            const QString text = cellText(row, static_cast<int>(c));
            const double width = courierMetrics_.horizontalAdvance(text);
            // The default is an 80-twip left pad. For rightAt95, the text's right edge lands at
            // 95% of the column; in the 1400-twip Amount column that is x + 1330 - width.
            double left = x + 80;
            if (column.centred)
                left = x + (column.width - width) / 2;
            if (column.rightAt95)
                left = std::nearbyint(column.width * 0.95) + x - width;
            // Text that would leave less than 100 twips of room is drawn at 6 points. The 8-point
            // font is restored right after, so the next cell starts at 8 points.
            const bool shrink = width + 100 > column.width;
            if (shrink)
                painter_.setFont(courierSmall_);
            painter_.drawText(QPointF(left, y + 62 + (shrink ? smallAscent_ : courierAscent_)),
                              text);
            if (shrink)
                painter_.setFont(courier_);
            x += column.width;
        }
    }

private:
    static QFont font(const char* family, int points, bool bold) {
        QFont result(family);
        result.setPixelSize(points * 20);
        result.setBold(bold);
        result.setHintingPreference(QFont::PreferNoHinting);
        return result;
    }

    // Ten boxes 200 twips high at y 15140. Their widths sum to 11240, exactly the width between
    // the 500-twip margins. Even entries are grey labels aligned right; odd entries are white
    // values aligned left.
    void band(int number) {
        painter_.setFont(arial_);
        // The clock is read anew for every page, so date and time can differ between pages.
        const QDateTime now = QDateTime::currentDateTime();
        const QString texts[] = {"Module  ", "  Quorvane",
                                 "Report  ", " Benchmark Report",
                                 "Date ",    "  " + now.toString("MM/dd/yyyy"),
                                 "Time ",    "  " + now.toString("h:mm AP"),
                                 "Page ",    "  " + QString::number(number)};
        const int widths[] = {760, 2380, 680, 3780, 440, 1000, 480, 800, 460, 460};
        int x = 500;
        for (int i = 0; i < 10; ++i) {
            const bool label = i % 2 == 0;
            const QRectF box(x, 15840 - 700, widths[i], 200);
            painter_.setPen(thin_);
            painter_.setBrush(label ? QColor(225, 225, 225) : QColor(Qt::white));
            painter_.drawRect(box);
            painter_.drawText(box, Qt::AlignVCenter | (label ? Qt::AlignRight : Qt::AlignLeft),
                              texts[i]);
            x += widths[i];
        }
    }

    QPainter& painter_;
    QFont arial_, arialBold_, courier_, courierSmall_;
    QFontMetricsF boldMetrics_, courierMetrics_;
    double courierAscent_, smallAscent_, boldAscent_;
    QPen thin_, border_;
    // Same centring as the procedures' offset: (12240 - 1000 - 10700) / 2 = 270.
    const int offset_ = static_cast<int>(std::lround((12240 - 1000 - totalWidth()) / 2.0));
};

void writeDirectly(const QString& path) {
    QPdfWriter writer(path);
    // At 1440 dpi one device unit is one twip. Zero margins put the painter's origin at the page
    // corner, matching the coordinates above.
    writer.setResolution(1440);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::Antialiasing);
    DirectReport report(painter);
    int page = 0;
    // y starts at PageEndY so the first row opens page one; page > 0 keeps newPage() from running
    // before it.
    int y = PageEndY;
    for (int row = 0; row < ReportRows; ++row) {
        if (y >= PageEndY) {
            if (page > 0)
                writer.newPage();
            report.page(++page);
            // Same page break as the procedures: 51 rows a page from y 1750.
            y = HeadingY + RowHeight;
        }
        report.row(row, y);
        y += RowHeight;
    }
}

void BM_ReportPdfThroughProcedures(benchmark::State& state) {
    const QString path = scratchPdfPath("procedures");
    // Each iteration builds a fresh window and times layout plus PDF writing. A failed write marks
    // the run as an error, which keeps it out of the ratio.
    for (auto _ : state) {
        BenchWindow window;
        layOutThroughProcedures(window);
        if (!window.control->writePdf(path))
            state.SkipWithError("the PDF could not be written");
    }
}

void BM_ReportPdfDirectQPainter(benchmark::State& state) {
    const QString path = scratchPdfPath("direct");
    // Every iteration overwrites the same scratch file.
    for (auto _ : state)
        writeDirectly(path);
}

// Times layout alone. The page count goes to DoNotOptimize so the work cannot be dropped as
// unused.
void BM_ReportLayoutOnly(benchmark::State& state) {
    for (auto _ : state) {
        BenchWindow window;
        layOutThroughProcedures(window);
        benchmark::DoNotOptimize(window.control->pageCount());
    }
}

// Five fixed iterations each, reported in milliseconds.
BENCHMARK(BM_ReportPdfThroughProcedures)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReportPdfDirectQPainter)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReportLayoutOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

// Prints the time through the procedures divided by the direct time after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred)
                seconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto procedures = seconds_.find("BM_ReportPdfThroughProcedures");
        const auto direct = seconds_.find("BM_ReportPdfDirectQPainter");
        // The ratio is printed only when both PDF benchmarks ran without error; a filter that
        // leaves either out prints nothing.
        if (procedures != seconds_.end() && direct != seconds_.end())
            std::printf("\nprocedures / direct QPainter: %.2f\n",
                        procedures->second / direct->second);
    }

private:
    std::map<std::string, double> seconds_;
};

} // namespace
} // namespace bench

int main(int argc, char** argv) {
    // Set before QApplication is built, so widgets can be created without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Runs after QApplication has seen argv; benchmark::Initialize then removes its own flags from
    // it.
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
