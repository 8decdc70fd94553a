// Main-window timings, offscreen:
// - start-up: the main window built (tables, intro window, first report; the
//   gazetteer and the time-zone map wait until first asked for), the intro
//   sent away and the window shown, against a bare window with the same
//   widgets, of the same kinds and count and with the same calendar, that does
//   no work; the ratio of the two closes the run; and with a settings file of
//   each kind at its place;
// - a day click on the calendar's grid through to the report lines, also with
//   the year window open (it follows the click);
// - the year window opened for the first time: its year computed, its chart
//   and table laid out and painted;
// - the month's Moon opened for the first time: a month of the Moon computed,
//   its grid laid out and painted.
// Runs its own QApplication.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSizeGrip>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "comune/aspetto.h"
#include "principale/calendario.h"
#include "anno/finestra_anno.h"
#include "giorno/finestra_giorno.h"
#include "giorno/grafico_giorno.h"
#include "luna/finestra_luna_mese.h"
#include "comune/immagine.h"
#include "luna/luna_del_giorno.h"
#include "principale/luogo_ricordato.h"
#include <QImage>
#include <QPainter>
#include "principale/finestra_principale.h"
#include "comune/porta_messaggi.h"

using namespace almanacco;

namespace {

class PortaMuta : public PortaMessaggi {
public:
    void messaggio(const QString&, const QString&, Icona) override {}
    bool domanda(const QString&, const QString&, Icona) override { return true; }
    void beep() override {}
};

// Set when a benchmark stops with an error, taken back by the reporter once it
// gets that benchmark's runs: a failed run has no time worth keeping. (The flag
// on the library's own record of a run changed name between its releases; its
// SkipWithError did not.)
bool fallito = false;

void ferma(benchmark::State& state, const char* perche)
{
    fallito = true;
    state.SkipWithError(perche);
}

void smaltisci_eventi()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The user's way past the intro: its button, which shows the main window.
void congeda_intro(FinestraPrincipale& f)
{
    if (FinestraIntro* intro = f.intro())
        if (auto* continua = intro->findChild<QPushButton*>(QStringLiteral("Command1")))
            continua->click();
    QApplication::processEvents();  // the shown window is laid out and painted
}

// ---------------------------------------------------------------- the bare window

// The widget tree of the main window, read once from a real one: each child's
// kind, parent, place, font, text or picture and visibility. The calendar and the combo box are
// built whole by their own constructors, so their insides are not listed. A
// picture drawn at its box's size is built as the same kind of widget, from
// the same files: both windows show their pictures the same way.
struct Voce {
    // disegno: a box that paints itself (the day's Moon), a plain widget here.
    enum class Tipo { etichetta, immagine, pulsante, pulsante_a_capo, casella, riquadro, elenco, calendario, dialogo, presa,
                      disegno } tipo;
    int genitore;  // index of the parent in the list, -1 for the window
    QRect posto;
    QString testo;
    bool nascosta;
    QFont carattere;
    QPixmap immagine;  // of a picture label, shared with the main window's
    QString originale, ridotta;  // of a picture drawn at its box's size
    bool a_capo = false;
};

std::vector<Voce> pianta;

void rileva(QWidget* w, int genitore)
{
    for (QObject* o : w->children()) {
        auto* figlio = qobject_cast<QWidget*>(o);
        if (!figlio)
            continue;
        Voce v{Voce::Tipo::etichetta, genitore, figlio->geometry(), QString(), !figlio->isVisibleTo(w),
               figlio->font(), QPixmap(), QString(), QString()};
        bool dentro = false;
        if (qobject_cast<Calendario*>(figlio)) {
            v.tipo = Voce::Tipo::calendario;
        } else if (qobject_cast<QComboBox*>(figlio)) {
            v.tipo = Voce::Tipo::elenco;
        } else if (qobject_cast<QDialog*>(figlio)) {
            v.tipo = Voce::Tipo::dialogo;
            dentro = true;
        } else if (auto* b = qobject_cast<QPushButton*>(figlio)) {
            v.tipo = dynamic_cast<PulsanteACapo*>(b) ? Voce::Tipo::pulsante_a_capo : Voce::Tipo::pulsante;
            v.testo = b->text();
        } else if (auto* t = qobject_cast<QLineEdit*>(figlio)) {
            v.tipo = Voce::Tipo::casella;
            v.testo = t->text();
        } else if (auto* im = dynamic_cast<Immagine*>(figlio)) {
            v.tipo = Voce::Tipo::immagine;
            v.originale = im->originale();
            v.ridotta = im->ridotta();
        } else if (auto* l = qobject_cast<QLabel*>(figlio)) {
            v.tipo = Voce::Tipo::etichetta;
            v.testo = l->text();
            v.immagine = l->pixmap();
            v.a_capo = l->wordWrap();
        } else if (qobject_cast<QSizeGrip*>(figlio)) {
            v.tipo = Voce::Tipo::presa;
        } else if (qobject_cast<QFrame*>(figlio)) {
            v.tipo = Voce::Tipo::riquadro;
            dentro = true;
        } else if (std::string(figlio->metaObject()->className()) == "QWidget"
                   || figlio->metaObject()->superClass() == &QWidget::staticMetaObject) {
            // a plain widget, or one of the window's own that paints itself
            // (the day's Moon): the same kind of work for the start-up
            v.tipo = Voce::Tipo::disegno;
        } else if (qobject_cast<LunaDelGiorno*>(figlio)) {
            // The day's Moon: a drawing with its lines as labels.
            v.tipo = Voce::Tipo::disegno;
            dentro = true;
        } else {
            std::fprintf(stderr, "bench_ui: unexpected widget %s\n", figlio->metaObject()->className());
            std::exit(2);
        }
        pianta.push_back(v);
        if (dentro)
            rileva(figlio, static_cast<int>(pianta.size()) - 1);
    }
}

class FinestraNuda : public QWidget {
public:
    FinestraNuda()
        : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                               | Qt::WindowCloseButtonHint)
    {
        resize(px(11880), px(8595));
        std::vector<QWidget*> fatti;
        fatti.reserve(pianta.size());
        for (const Voce& v : pianta) {
            QWidget* genitore = v.genitore < 0 ? this : fatti[static_cast<size_t>(v.genitore)];
            QWidget* w = nullptr;
            switch (v.tipo) {
            case Voce::Tipo::etichetta: {
                auto* l = new QLabel(v.testo, genitore);
                l->setWordWrap(v.a_capo);
                if (!v.immagine.isNull()) {
                    l->setPixmap(v.immagine);
                    l->setScaledContents(true);
                }
                w = l;
                break;
            }
            case Voce::Tipo::immagine:
                w = new Immagine(v.originale, v.ridotta, genitore);
                break;
            case Voce::Tipo::pulsante:
                w = new QPushButton(v.testo, genitore);
                break;
            case Voce::Tipo::pulsante_a_capo:
                w = new PulsanteACapo(v.testo, genitore);
                break;
            case Voce::Tipo::casella:
                w = new QLineEdit(v.testo, genitore);
                break;
            case Voce::Tipo::riquadro:
                w = new QFrame(genitore);
                break;
            case Voce::Tipo::elenco: {
                auto* c = new QComboBox(genitore);
                c->setEditable(true);
                w = c;
                break;
            }
            case Voce::Tipo::calendario:
                w = new Calendario(genitore);
                break;
            case Voce::Tipo::dialogo:
                w = new QDialog(genitore);
                break;
            case Voce::Tipo::presa:
                w = new QSizeGrip(genitore);
                break;
            case Voce::Tipo::disegno:
                w = new QWidget(genitore);
                break;
            }
            if (v.tipo != Voce::Tipo::dialogo)
                w->setGeometry(v.posto);
            w->setFont(v.carattere);
            if (v.nascosta)
                w->hide();
            fatti.push_back(w);
        }
    }
};

// Every widget under a window, counted by its Qt class.
std::map<std::string, int> censimento(QWidget* finestra)
{
    std::map<std::string, int> conta;
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        const QMetaObject* m = w->metaObject();
        while (m && m->className()[0] != 'Q' && std::string(m->className()) != "almanacco::Calendario")
            m = m->superClass();
        ++conta[m ? m->className() : "?"];
    }
    return conta;
}

void prepara_pianta()
{
    PortaMuta porta;
    FinestraPrincipale vera(porta);
    vera.avvia(OpzioniAvvio{60'000});
    rileva(&vera, -1);
    FinestraNuda nuda;
    const auto a = censimento(&vera);
    const auto b = censimento(&nuda);
    if (a != b) {
        std::fprintf(stderr, "bench_ui: the bare window does not match the main window\n");
        for (const auto& [tipo, n] : a)
            std::fprintf(stderr, "  %-28s %3d %3d\n", tipo.c_str(), n, b.count(tipo) ? b.at(tipo) : 0);
        std::exit(2);
    }
    int totale = 0;
    for (const auto& [tipo, n] : a)
        totale += n;
    std::printf("bench_ui: %d widgets in either window\n", totale);
}

// ---------------------------------------------------------------- start-up

// Start-ups of the main window through to the window shown past the intro;
// `come_atteso` tells whether the window is the one expected, else `errore`.
template <class Controllo>
void avvii(benchmark::State& state, Controllo come_atteso, const char* errore)
{
    PortaMuta porta;
    for (auto _ : state) {
        auto f = std::make_unique<FinestraPrincipale>(porta);
        f->avvia(OpzioniAvvio{60'000});
        congeda_intro(*f);
        state.PauseTiming();
        if (!come_atteso(*f))
            ferma(state, errore);
        f.reset();
        smaltisci_eventi();
        state.ResumeTiming();
    }
}

void BM_AvvioFinestraPrincipale(benchmark::State& state)
{
    avvii(
        state,
        [](const FinestraPrincipale& f) {
            const auto* alba = f.findChild<QLabel*>(QStringLiteral("Label1"));
            return f.isVisible() && alba && !alba->text().isEmpty();
        },
        "the main window is not shown with its report");
}
BENCHMARK(BM_AvvioFinestraPrincipale)->Unit(benchmark::kMillisecond);

void BM_AvvioFinestraNuda(benchmark::State& state)
{
    for (auto _ : state) {
        auto f = std::make_unique<FinestraNuda>();
        if (const QScreen* schermo = f->screen())
            f->setGeometry(schermo->availableGeometry());
        f->showMaximized();
        QApplication::processEvents();
        state.PauseTiming();
        f.reset();
        smaltisci_eventi();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AvvioFinestraNuda)->Unit(benchmark::kMillisecond);

// The same start-up with a settings file at its place: argument 0, none; 1, a
// town remembered (the gazetteer is read to check it); 2, a good group
// followed by a line of 50 MB (not read: the default start); 3, a pipe (not
// opened: the default start). Whatever the file holds, the start stays far
// under half a second.
void BM_AvvioConImpostazioni(benchmark::State& state)
{
    const QString percorso = file_impostazioni();
    QDir().mkpath(QFileInfo(percorso).path());
    QFile::remove(percorso);
    const QByteArray gruppo = "[luogo_iniziale]\ntipo=paese\nnome=CANT\xc3\x99\ncalcolo_preciso=No\n";
    const char* nomi[] = {"nessun file", "un paese", "gruppo e riga di 50 MB", "pipe"};
    state.SetLabel(nomi[state.range(0)]);
    bool pronto = true;
    if (state.range(0) == 3) {
        pronto = ::mkfifo(QFile::encodeName(percorso).constData(), 0600) == 0;
    } else if (state.range(0) > 0) {
        QFile f(percorso);
        pronto = f.open(QIODevice::WriteOnly) && f.write(gruppo) == gruppo.size()
                 && (state.range(0) != 2 || f.write(QByteArray(50'000'000, 'x')) == 50'000'000);
    }
    if (!pronto) {
        ferma(state, "the settings file could not be made");
        return;
    }
    const bool paese = state.range(0) == 1;
    avvii(
        state, [paese](const FinestraPrincipale& f) { return f.modo_paese() == paese; },
        "the start is not the one the settings file asks for");
    QFile::remove(percorso);
}
BENCHMARK(BM_AvvioConImpostazioni)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- day click

// A left click on a cell of the grid, alternating between two days of the
// month shown: the calendar's own handling, the caption, the report and the
// repaint of its lines. Argument 0: the almanac method; 1: the precise one,
// switched on as the user does.
void BM_ClicGiorno(benchmark::State& state)
{
    PortaMuta porta;
    FinestraPrincipale f(porta);
    f.avvia(OpzioniAvvio{60'000});
    congeda_intro(f);
    if (state.range(0) == 1)
        QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("calcolo_preciso")), Qt::LeftButton);
    state.SetLabel(state.range(0) == 1 ? "preciso" : "almanacco");
    auto* calendario = f.findChild<Calendario*>(QStringLiteral("Calendar1"));
    const auto* domani = f.findChild<QLabel*>(QStringLiteral("Label6"));
    const auto* data = f.findChild<QLabel*>(QStringLiteral("Label7"));
    calendario->imposta_data(QDate(2003, 6, 15));
    auto* griglia = calendario->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!griglia || !domani || !data) {
        ferma(state, "no calendar grid or report lines");
        return;
    }
    const QPoint celle[] = {griglia->visualRect(griglia->model()->index(3, 2)).center(),
                            griglia->visualRect(griglia->model()->index(3, 4)).center()};
    int n = 0;
    for (auto _ : state) {
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, Qt::NoModifier, celle[n++ & 1]);
        benchmark::DoNotOptimize(domani->text().size());
    }
    if (data->text() != calendario->selectedDate().toString(QStringLiteral("dd/MM/yyyy")))
        ferma(state, "the click did not reach the report");
    state.counters["clic"] = n;
}
BENCHMARK(BM_ClicGiorno)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The year window as it opens the first time: created, the year computed,
// shown, laid out and painted; one year after another, so that each opening
// computes its own. Argument 0: the almanac method, through the main window's
// button; 1: the precise method (the main window has no switch for it yet).
void BM_AperturaFinestraAnno(benchmark::State& state)
{
    PortaMuta porta;
    FinestraPrincipale f(porta);
    f.avvia(OpzioniAvvio{60'000});
    congeda_intro(f);
    const bool preciso = state.range(0) == 1;
    state.SetLabel(preciso ? "preciso" : "almanacco");
    auto* calendario = f.findChild<Calendario*>(QStringLiteral("Calendar1"));
    auto* pulsante_anno = f.findChild<QPushButton*>(QStringLiteral("anno_sole"));
    int anno = 2000;
    for (auto _ : state) {
        const QDate data(anno++, 6, 15);
        calendario->imposta_data(data);
        if (preciso) {
            auto* a = new FinestraAnno(porta, &f);
            a->mostra_anno(Scelta{f.sito(), QStringLiteral("Ver Oderud Avivovuv"), Data{data.year(), 6, 15},
                                  OpzioneLegale::si, Metodo::preciso});
            a->show();
        } else {
            QTest::mouseClick(pulsante_anno, Qt::LeftButton);
        }
        QApplication::processEvents();
        state.PauseTiming();
        auto* a = f.findChild<FinestraAnno*>();
        if (!a || !a->isVisible() || a->anno().giorni.size() < 365)
            ferma(state, "the year window did not open");
        delete a;
        smaltisci_eventi();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AperturaFinestraAnno)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A day click while the year window is open: the report, and the chart and
// table moving their mark.
void BM_ClicGiornoConAnnoAperto(benchmark::State& state)
{
    PortaMuta porta;
    FinestraPrincipale f(porta);
    f.avvia(OpzioniAvvio{60'000});
    congeda_intro(f);
    auto* calendario = f.findChild<Calendario*>(QStringLiteral("Calendar1"));
    calendario->imposta_data(QDate(2003, 6, 15));
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("anno_sole")), Qt::LeftButton);
    QApplication::processEvents();
    auto* griglia = calendario->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!griglia || !f.finestra_anno()) {
        ferma(state, "no calendar grid or year window");
        return;
    }
    const QPoint celle[] = {griglia->visualRect(griglia->model()->index(3, 2)).center(),
                            griglia->visualRect(griglia->model()->index(3, 4)).center()};
    int n = 0;
    for (auto _ : state) {
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, Qt::NoModifier, celle[n++ & 1]);
        QApplication::processEvents();
    }
    if (f.finestra_anno()->dati_grafico().giorno_scelto
        != Data{calendario->selectedDate().year(), calendario->selectedDate().month(),
                calendario->selectedDate().day()})
        ferma(state, "the year window did not follow the click");
}
BENCHMARK(BM_ClicGiornoConAnnoAperto)->Unit(benchmark::kMillisecond);

// The day window as it opens the first time: created from the main window's
// button, the day's twilight and curve computed, shown, laid out and painted;
// another day each time, so that each opening computes its own.
void BM_AperturaFinestraGiorno(benchmark::State& state)
{
    PortaMuta porta;
    FinestraPrincipale f(porta);
    f.avvia(OpzioniAvvio{60'000});
    congeda_intro(f);
    auto* calendario = f.findChild<Calendario*>(QStringLiteral("Calendar1"));
    auto* pulsante = f.findChild<QPushButton*>(QStringLiteral("giorno_sole"));
    QDate data(2003, 1, 1);
    for (auto _ : state) {
        data = data.addDays(1);
        calendario->imposta_data(data);
        QTest::mouseClick(pulsante, Qt::LeftButton);
        QApplication::processEvents();
        state.PauseTiming();
        auto* g = f.findChild<FinestraGiorno*>();
        if (!g || !g->isVisible() || g->giorno() != Data{data.year(), data.month(), data.day()})
            state.SkipWithError("the day window did not open");
        delete g;
        smaltisci_eventi();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AperturaFinestraGiorno)->Unit(benchmark::kMillisecond);

// The day's picture alone, painted at the window's size: the share of the
// painting in the figures above.
void BM_DisegnoGiorno(benchmark::State& state)
{
    const DatiGiorno d = dati_giorno(Data{2003, 6, 15}, LuogoPreciso{45.4, 9.25, 1}, true, storia_legale());
    QImage immagine(960, 400, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&immagine);
        disegna_giorno(p, QSizeF(960, 400), d, 12.0);
    }
}
BENCHMARK(BM_DisegnoGiorno)->Unit(benchmark::kMillisecond);

// The same with the day's Moon, as the window paints it.
void BM_DisegnoGiornoConLuna(benchmark::State& state)
{
    const Data data{2003, 6, 15};
    const LuogoPreciso luogo{45.4, 9.25, 1};
    const DatiGiorno d = dati_giorno(data, luogo, true, storia_legale(),
                                     LunaScelta{giorno_luna(data, luogo, true, storia_legale()),
                                                orologio_giorno(data, true, storia_legale())});
    QImage immagine(960, 400, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&immagine);
        disegna_giorno(p, QSizeF(960, 400), d, 12.0);
    }
}
BENCHMARK(BM_DisegnoGiornoConLuna)->Unit(benchmark::kMillisecond);

// A day click while the day window is open: the report, then the day window's
// twilight, curve, table and picture for the new day.
void BM_ClicGiornoConGiornoAperto(benchmark::State& state)
{
    PortaMuta porta;
    FinestraPrincipale f(porta);
    f.avvia(OpzioniAvvio{60'000});
    congeda_intro(f);
    auto* calendario = f.findChild<Calendario*>(QStringLiteral("Calendar1"));
    calendario->imposta_data(QDate(2003, 6, 15));
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("giorno_sole")), Qt::LeftButton);
    QApplication::processEvents();
    auto* griglia = calendario->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!griglia || !f.finestra_giorno()) {
        state.SkipWithError("no calendar grid or day window");
        return;
    }
    const QPoint celle[] = {griglia->visualRect(griglia->model()->index(3, 2)).center(),
                            griglia->visualRect(griglia->model()->index(3, 4)).center()};
    int n = 0;
    for (auto _ : state) {
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, Qt::NoModifier, celle[n++ & 1]);
        QApplication::processEvents();
    }
    const QDate scelta = calendario->selectedDate();
    if (f.finestra_giorno()->giorno() != Data{scelta.year(), scelta.month(), scelta.day()})
        state.SkipWithError("the day window did not follow the click");
}
BENCHMARK(BM_ClicGiornoConGiornoAperto)->Unit(benchmark::kMillisecond);

// The month's Moon as it opens the first time: created from the main window's
// button, the Moon of the month's days computed, shown, laid out and painted;
// another month each time, so that each opening computes its own.
void BM_AperturaFinestraLunaMese(benchmark::State& state)
{
    PortaMuta porta;
    FinestraPrincipale f(porta);
    f.avvia(OpzioniAvvio{60'000});
    congeda_intro(f);
    auto* calendario = f.findChild<Calendario*>(QStringLiteral("Calendar1"));
    auto* pulsante = f.findChild<QPushButton*>(QStringLiteral("luna_mese"));
    QDate data(2003, 1, 15);
    for (auto _ : state) {
        data = data.addMonths(1);
        calendario->imposta_data(data);
        QTest::mouseClick(pulsante, Qt::LeftButton);
        QApplication::processEvents();
        state.PauseTiming();
        auto* m = f.findChild<FinestraLunaMese*>();
        if (!m || !m->isVisible() || m->mese() != data.month() || m->dati().luna.giorni.size() < 28)
            ferma(state, "the month's Moon did not open");
        delete m;
        smaltisci_eventi();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AperturaFinestraLunaMese)->Unit(benchmark::kMillisecond);

// Keeps the real time of each benchmark, to set them side by side at the end:
// the median when the runs are repeated, else the one run's mean.
class Registro : public benchmark::ConsoleReporter {
public:
    explicit Registro(bool colori) : ConsoleReporter(colori ? OO_ColorTabular : OO_Tabular) {}

    std::map<std::string, double> ms;
    std::set<std::string> mediane;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        const bool errore = std::exchange(fallito, false);
        for (const Run& r : runs) {
            if (errore || r.iterations <= 0)
                continue;
            // The function's name, and its argument when it has one.
            const std::string nome =
                r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
            const bool mediana = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (!mediana && (r.run_type != Run::RT_Iteration || mediane.count(nome)))
                continue;
            if (mediana)
                mediane.insert(nome);
            ms[nome] = r.GetAdjustedRealTime() * 1000.0 / benchmark::GetTimeUnitMultiplier(r.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Settings in a folder of the run's own: a site the user remembered would
    // change every start-up measured.
    QApplication::setOrganizationName(QStringLiteral("almanacco"));
    QApplication::setApplicationName(QStringLiteral("almanacco"));
    QTemporaryDir impostazioni;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(impostazioni.path()));
    // Colours on a terminal only, unless asked otherwise (read before the
    // library takes its options out of the arguments).
    bool colori = isatty(fileno(stdout)) != 0;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--benchmark_color=", 0) == 0)
            colori = std::string(argv[i]).substr(18) != "false";
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    prepara_pianta();
    Registro registro(colori);
    benchmark::RunSpecifiedBenchmarks(&registro);
    benchmark::Shutdown();

    const auto& ms = registro.ms;
    if (ms.count("BM_AvvioFinestraPrincipale") && ms.count("BM_AvvioFinestraNuda"))
        std::printf("start-up: %.2f ms, bare window: %.2f ms, ratio %.2f (target 1.5 at most)\n",
                    ms.at("BM_AvvioFinestraPrincipale"), ms.at("BM_AvvioFinestraNuda"),
                    ms.at("BM_AvvioFinestraPrincipale") / ms.at("BM_AvvioFinestraNuda"));
    if (ms.count("BM_ClicGiorno"))
        std::printf("day click: %.3f ms (target well under 16 ms)\n", ms.at("BM_ClicGiorno"));
    if (ms.count("BM_ClicGiornoConAnnoAperto"))
        std::printf("day click with the year window open: %.3f ms (target well under 16 ms)\n",
                    ms.at("BM_ClicGiornoConAnnoAperto"));
    if (ms.count("BM_AperturaFinestraGiorno"))
        std::printf("day window opened: %.2f ms (target under 30 ms)\n", ms.at("BM_AperturaFinestraGiorno"));
    if (ms.count("BM_ClicGiornoConGiornoAperto"))
        std::printf("day click with the day window open: %.3f ms (target under 5 ms)\n",
                    ms.at("BM_ClicGiornoConGiornoAperto"));
    if (ms.count("BM_AperturaFinestraLunaMese"))
        std::printf("month's Moon opened: %.2f ms (target under 30 ms)\n", ms.at("BM_AperturaFinestraLunaMese"));
    for (const auto& [arg, metodo] : {std::pair{"0", "almanacco"}, std::pair{"1", "preciso"}})
        if (const auto t = ms.find(std::string("BM_AperturaFinestraAnno/") + arg); t != ms.end())
            std::printf("year window opened, %s method: %.2f ms (target under 50 ms)\n", metodo, t->second);
    for (const auto& [arg, file] : {std::pair{"0", "no settings file"}, std::pair{"1", "a town remembered"},
                                    std::pair{"2", "a 50 MB settings file"}, std::pair{"3", "a pipe as settings file"}})
        if (const auto t = ms.find(std::string("BM_AvvioConImpostazioni/") + arg); t != ms.end())
            std::printf("start-up with %s: %.2f ms (target under 500 ms)\n", file, t->second);
    return 0;
}
