// Redrawing the layout designer's paper: the standard invoice at 200 % zoom with its samples,
// multiplied to 300 field boxes, drawn through the output's text drawing onto an image the size of
// the paper (grid on), the whole paper each frame, with the texts' layouts kept from frame to frame
// as the window keeps them (and, for comparison, shaped anew each frame). Printed beside its floor,
// measured in the same run: one plain read of the layout file. The target is a frame under 16 ms.

#include "bench_faelles.h"

#include "foundation/paths.h"
#include "foundation/tables.h"
#include "layouts/design_samples.h"
#include "layouts/designer_model.h"
#include "layouts/designer_paper.h"
#include "layouts/layout_file.h"
#include "platform/reg_ini.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace kvist {
namespace {

constexpr int kDesignerBenchElementer = 300;

struct DesignerBenchMiljoe {
    QTemporaryDir rod;
    QString layout;
    std::unique_ptr<TDesignerModel> model;
    TProeveKilde proeve;
    TPapirTegning tegning;
    TFeltTekstCache tekster;

    DesignerBenchMiljoe() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, rod.path() + QStringLiteral("/config"));
        FrigivRegIni();
        globals().DataMappe = rod.path() + QStringLiteral("/data/");
        globals().ProgramMappe = rod.path() + QStringLiteral("/program/");
        globals().FormularMappe = globals().DataMappe + QStringLiteral("Formularer/");
        ForceFolder(globals().ProgramMappe);
        ForceFolder(globals().FormularMappe);
        QFile::copy(QStringLiteral(KVIST_RESOURCES "/etiket.dat"), globals().ProgramMappe + QStringLiteral("etiket.dat"));
        layout = globals().FormularMappe + QStringLiteral("Standardfaktura.fds");
        QFile::copy(QStringLiteral(KVIST_RESOURCES "/std_fak"), layout);
        model = std::make_unique<TDesignerModel>(TDesignerTilstand::Formular, 96);
        model->SaetDesign(LoadDesignFile(layout, TDesignerTilstand::Formular, false, TSaetBetaling{}, globals().FormularMappe));
        model->SaetZoom(200);
        LaesProeveTekster(proeve);
        tegning.gitter = true;
        tegning.indhold = [this](const TDesign& d, int felt) {
            return Feltproeve(d, felt, proeve, 60).split(QLatin1Char('\n'));
        };
    }
};

DesignerBenchMiljoe& designerMiljoe() {
    static DesignerBenchMiljoe m;
    return m;
}

// One frame: the samples of the placed fields, repeated down and across the paper to 300 boxes,
// and the paper drawn with them.
void designerBenchBillede(benchmark::State& state, bool medCache) {
    DesignerBenchMiljoe& m = designerMiljoe();
    TPapirTegning tegning = m.tegning;
    tegning.tekster = medCache ? &m.tekster : nullptr;
    QImage billede(DesignerPapirStoerrelse(*m.model), QImage::Format_ARGB32_Premultiplied);
    int antal = 0;
    for (auto _ : state) {
        const QList<TDesignElement> felter = m.model->Elementer(m.tegning.indhold);
        QList<TDesignElement> elementer;
        elementer.reserve(kDesignerBenchElementer);
        for (int i = 0; elementer.size() < kDesignerBenchElementer && !felter.isEmpty(); ++i) {
            TDesignElement e = felter[i % felter.size()];
            e.X = (e.X + (i / felter.size()) * 37) % billede.width();
            e.Y = (e.Y + (i / felter.size()) * 53) % billede.height();
            elementer << e;
        }
        QPainter p(&billede);
        QList<std::pair<int, QRect>> rekter;
        TegnPapirGrund(p, *m.model, tegning, rekter);
        TegnDesignerElementer(p, elementer, felter.isEmpty() ? -1 : int(felter[0].Kode), rekter, tegning);
        p.end();
        if (tegning.tekster) tegning.tekster->AfslutBillede();
        antal = int(rekter.size());
        benchmark::DoNotOptimize(billede.constBits());
    }
    state.counters["felter"] = antal;
}
void BM_DesignerTegnPapir(benchmark::State& state) { designerBenchBillede(state, true); }
BENCHMARK(BM_DesignerTegnPapir)->Unit(benchmark::kMillisecond)->MinTime(2.0);
void BM_DesignerTegnPapirUdenCache(benchmark::State& state) { designerBenchBillede(state, false); }
BENCHMARK(BM_DesignerTegnPapirUdenCache)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor: the layout file read once, plainly.
void BM_DesignerLaesLayout(benchmark::State& state) {
    DesignerBenchMiljoe& m = designerMiljoe();
    for (auto _ : state) {
        QFile f(m.layout);
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("layout");
            break;
        }
        benchmark::DoNotOptimize(f.readAll());
    }
}
BENCHMARK(BM_DesignerLaesLayout)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
} // namespace kvist

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    kvist::bench::Opsamler rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    const auto tid = [&rapport](const char* navn) {
        const auto t = rapport.tider.find(navn);
        return t == rapport.tider.end() ? -1.0 : t->second;
    };
    const double frame = tid("BM_DesignerTegnPapir");
    const double uden = tid("BM_DesignerTegnPapirUdenCache");
    const double gulv = tid("BM_DesignerLaesLayout");
    if (frame > 0 && gulv > 0)
        std::printf("\nEn læsning af layoutfilen %.4f ms, papiret med %d felter ved 200 %% %.2f ms (mål < 16 ms), "
                    "forhold %.0f\n",
                    gulv, kvist::kDesignerBenchElementer, frame, frame / gulv);
    if (uden > 0 && gulv > 0)
        std::printf("Uden gemte tekstlayout %.2f ms, forhold %.0f\n", uden, uden / gulv);
    benchmark::Shutdown();
    return 0;
}
