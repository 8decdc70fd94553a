// Pictures and accessibility trees of the program's windows, for comparing
// two builds: a change that must not alter what a user sees is run through
// this program before and after, and tools/confronta_finestre.py holds the
// two folders side by side.
//
//     fotografa_finestre CARTELLA
//
// For each scene below it builds a fresh main window headless (run it with
// QT_QPA_PLATFORM=offscreen), sets the site and the date as a user does
// (clicks and keys on the controls, found by their object names, so that the
// same program drives any build whose controls keep their names), opens the
// day and year windows, and writes each window's picture (PNG) and its tree
// of accessible objects (role, name, description, value, states, actions) as
// text. Message boxes are answered Yes and listed in the scene's text file.
// The scenes use fixed dates, never today, so that two runs on the same day
// agree; the settings folder is a temporary one.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "principale/calendario.h"
#include "principale/finestra_principale.h"
#include "comune/porta_messaggi.h"

namespace {

using almanacco::FinestraPrincipale;

// Answers Yes to every question and writes down every box.
void fotografa(QWidget& finestra, const QString& cartella, const QString& nome);

// Records the boxes; a question is answered from `risposte` in turn (Yes once
// they are used up), and when `finestra` is set it is pictured as it stands
// under each question and each message.
class PortaRegistra : public almanacco::PortaMessaggi {
public:
    QStringList box;
    QList<bool> risposte;
    QWidget* finestra = nullptr;
    QString cartella, nome;

    void messaggio(const QString& testo, const QString& titolo, almanacco::Icona) override
    {
        box << QStringLiteral("messaggio [%1] %2").arg(titolo, testo);
        sotto_il_box();
    }
    bool domanda(const QString& testo, const QString& titolo, almanacco::Icona) override
    {
        box << QStringLiteral("domanda [%1] %2").arg(titolo, testo);
        sotto_il_box();
        return risposte.isEmpty() ? true : risposte.takeFirst();
    }
    void beep() override { box << QStringLiteral("beep"); }

private:
    void sotto_il_box()
    {
        if (finestra)
            fotografa(*finestra, cartella, nome + QStringLiteral("-box%1").arg(box.size()));
    }
};

template <class T = QWidget>
T* controllo(const QWidget& finestra, const char* nome)
{
    T* c = finestra.findChild<T*>(QString::fromLatin1(nome));
    if (!c) {
        std::fprintf(stderr, "fotografa_finestre: nessun controllo \"%s\"\n", nome);
        std::exit(2);
    }
    return c;
}

QString stati(const QAccessible::State& s)
{
    QStringList parole;
    const std::pair<bool, const char*> voci[] = {
        {bool(s.disabled), "disabilitato"}, {bool(s.invisible), "invisibile"}, {bool(s.focusable), "focalizzabile"},
        {bool(s.checkable), "spuntabile"},  {bool(s.checked), "spuntato"},     {bool(s.readOnly), "sola_lettura"},
        {bool(s.editable), "modificabile"}, {bool(s.selectable), "selezionabile"}, {bool(s.selected), "selezionato"},
    };
    for (const auto& [vero, parola] : voci)
        if (vero)
            parole << QString::fromLatin1(parola);
    return parole.join(QLatin1Char(','));
}

// One line per accessible object, indented by depth; a table's cells after
// the first row are left out (the pictures hold their texts).
void albero(QAccessibleInterface* i, int profondita, QTextStream& out)
{
    if (!i || !i->isValid() || profondita > 40)
        return;
    QString azioni;
    if (QAccessibleActionInterface* a = i->actionInterface())
        azioni = a->actionNames().join(QLatin1Char(','));
    QString valore;
    if (QAccessibleValueInterface* v = i->valueInterface())
        valore = v->currentValue().toString();
    out << QString(profondita * 2, QLatin1Char(' ')) << i->role() << " nome=\"" << i->text(QAccessible::Name)
        << "\" descrizione=\"" << i->text(QAccessible::Description) << "\" valore=\""
        << (valore.isEmpty() ? i->text(QAccessible::Value) : valore) << "\" stati=" << stati(i->state())
        << " azioni=" << azioni << '\n';
    const int figli = i->childCount();
    const bool tabella = i->role() == QAccessible::Table;
    for (int k = 0; k < figli; ++k) {
        QAccessibleInterface* figlio = i->child(k);
        if (tabella && figlio && figlio->role() == QAccessible::Cell && k > 40)
            break;
        albero(figlio, profondita + 1, out);
    }
}

void scrivi(const QString& percorso, const QString& testo)
{
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "fotografa_finestre: non posso scrivere %s\n", qPrintable(percorso));
        std::exit(2);
    }
    f.write(testo.toUtf8());
}

void fotografa(QWidget& finestra, const QString& cartella, const QString& nome)
{
    QApplication::processEvents();
    if (!finestra.grab().save(cartella + QLatin1Char('/') + nome + QStringLiteral(".png"))) {
        std::fprintf(stderr, "fotografa_finestre: immagine %s non salvata\n", qPrintable(nome));
        std::exit(2);
    }
    QString testo;
    QTextStream out(&testo);
    out << "titolo: " << finestra.windowTitle() << '\n';
    albero(QAccessible::queryAccessibleInterface(&finestra), 0, out);
    out.flush();
    scrivi(cartella + QLatin1Char('/') + nome + QStringLiteral(".albero.txt"), testo);
}

// A day click as the keyboard makes one: the day before selected without a
// notification, then Right onto the day.
void scegli_giorno(FinestraPrincipale& f, QDate giorno)
{
    auto* calendario = controllo<almanacco::Calendario>(f, "Calendar1");
    calendario->imposta_data(giorno.addDays(-1));
    QWidget* griglia = calendario->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!griglia) {
        std::fprintf(stderr, "fotografa_finestre: la griglia del calendario non c'e'\n");
        std::exit(2);
    }
    QTest::keyClick(griglia, Qt::Key_Right);
}

void scrivi_casella(FinestraPrincipale& f, const char* nome, const QString& testo)
{
    auto* casella = controllo<QLineEdit>(f, nome);
    casella->selectAll();
    casella->del();
    QTest::keyClicks(casella, testo);
}

// The manual panel: name, latitude, longitude and zone typed, the switches
// set, confirmed.
struct Manuale {
    QString nome, gradi_lat, primi_lat, gradi_lon, primi_lon, fuso;
    bool sud, ovest, legale;
};

void sito_manuale(FinestraPrincipale& f, const Manuale& m)
{
    QTest::mouseClick(controllo<QPushButton>(f, "seleziona"), Qt::LeftButton);
    scrivi_casella(f, "Text6", m.nome);
    scrivi_casella(f, "Text1", m.gradi_lat);
    scrivi_casella(f, "Text2", m.primi_lat);
    scrivi_casella(f, "Text3", m.gradi_lon);
    scrivi_casella(f, "Text4", m.primi_lon);
    scrivi_casella(f, "Text5", m.fuso);
    const std::pair<const char*, bool> interruttori[] = {{"Label17", m.sud}, {"Label18", m.ovest}, {"Label20", !m.legale}};
    for (const auto& [nome, commuta] : interruttori)
        if (commuta)
            QTest::mouseClick(controllo<QWidget>(f, nome), Qt::LeftButton);
    QTest::mouseClick(controllo<QPushButton>(f, "Command1"), Qt::LeftButton);
}

void paese(FinestraPrincipale& f, const QString& nome)
{
    QTest::mouseClick(controllo<QPushButton>(f, "animazione"), Qt::LeftButton);
    auto* elenco = controllo<QComboBox>(f, "cmb_paesi");
    const int i = elenco->findText(nome, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) {
        std::fprintf(stderr, "fotografa_finestre: paese %s non in elenco\n", qPrintable(nome));
        std::exit(2);
    }
    elenco->setCurrentIndex(i);
    emit elenco->activated(i);
    QTest::mouseClick(controllo<QPushButton>(f, "Command6"), Qt::LeftButton);
}

struct Scena {
    const char* nome;
    QDate giorno;
    bool preciso;
    std::function<void(FinestraPrincipale&)> sito;  // empty: the default site
    QList<bool> risposte = {};                        // to the questions, in turn; then Yes
};

void gira(const Scena& s, const QString& cartella)
{
    PortaRegistra porta;
    porta.risposte = s.risposte;
    auto f = std::make_unique<FinestraPrincipale>(porta);
    f->avvia(almanacco::OpzioniAvvio{600'000});
    if (f->intro())
        f->intro()->close();
    QApplication::processEvents();
    if (s.preciso)
        QTest::mouseClick(controllo<QPushButton>(*f, "calcolo_preciso"), Qt::LeftButton);
    const QString nome = QString::fromLatin1(s.nome);
    porta.finestra = f.get();
    porta.cartella = cartella;
    porta.nome = nome;
    if (s.sito)
        s.sito(*f);
    scegli_giorno(*f, s.giorno);
    porta.finestra = nullptr;
    fotografa(*f, cartella, nome + QStringLiteral("-principale"));

    QTest::mouseClick(controllo<QPushButton>(*f, "giorno_sole"), Qt::LeftButton);
    QApplication::processEvents();
    if (auto* giorno = f->findChild<QWidget*>(QStringLiteral("finestra_giorno")))
        fotografa(*giorno, cartella, nome + QStringLiteral("-giorno"));

    QTest::mouseClick(controllo<QPushButton>(*f, "anno_sole"), Qt::LeftButton);
    QApplication::processEvents();
    if (auto* anno = f->findChild<QWidget*>(QStringLiteral("finestra_anno"))) {
        anno->resize(1200, 900);
        fotografa(*anno, cartella, nome + QStringLiteral("-anno"));
        QTest::mouseClick(controllo<QCheckBox>(*anno, "crepuscoli"), Qt::LeftButton);
        fotografa(*anno, cartella, nome + QStringLiteral("-anno-crepuscoli"));
    }
    scrivi(cartella + QLatin1Char('/') + nome + QStringLiteral("-box.txt"), porta.box.join(QLatin1Char('\n')));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: fotografa_finestre CARTELLA\n");
        return 2;
    }
    // No remembered site: settings in a folder of this run's own.
    QTemporaryDir impostazioni;
    if (!impostazioni.isValid() || setenv("XDG_CONFIG_HOME", qPrintable(impostazioni.path()), 1) != 0)
        return 2;
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setOrganizationName(QStringLiteral("almanacco"));
    QApplication::setApplicationName(QStringLiteral("almanacco"));
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QTranslator traduzione_qt;
    if (traduzione_qt.load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduzione_qt);
    const QString cartella = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(cartella))
        return 2;

    const Scena scene[] = {
        {"predefinito-giugno", QDate(2027, 6, 21), false, {}},
        {"predefinito-dicembre-preciso", QDate(2026, 12, 21), true, {}},
        {"palermo", QDate(2027, 3, 28), false, [](FinestraPrincipale& f) { paese(f, QStringLiteral("PALERMO")); }},
        {"santiago-1941", QDate(1941, 7, 15), true,
         [](FinestraPrincipale& f) {
             sito_manuale(f, {QStringLiteral("Santiago"), QStringLiteral("33"), QStringLiteral("52"), QStringLiteral("70"),
                              QStringLiteral("40"), QStringLiteral("-5"), true, true, true});
         }},
        {"tromso-preciso", QDate(2027, 6, 21), true,
         [](FinestraPrincipale& f) {
             sito_manuale(f, {QStringLiteral("Tromso"), QStringLiteral("69"), QStringLiteral("39"), QStringLiteral("18"),
                              QStringLiteral("57"), QStringLiteral("1"), false, false, true});
         }},
        {"fuso-discorde", QDate(2027, 1, 10), false,
         [](FinestraPrincipale& f) {
             sito_manuale(f, {QStringLiteral("Lisbona"), QStringLiteral("38"), QStringLiteral("43"), QStringLiteral("9"),
                              QStringLiteral("8"), QStringLiteral("2"), false, true, false});
         }},
        // No at the zone question: on confirming the site, and on the day clicked after a Yes.
        {"fuso-discorde-no-alla-conferma", QDate(2027, 1, 10), false,
         [](FinestraPrincipale& f) {
             sito_manuale(f, {QStringLiteral("Lisbona"), QStringLiteral("38"), QStringLiteral("43"), QStringLiteral("9"),
                              QStringLiteral("8"), QStringLiteral("2"), false, true, false});
         },
         {false}},
        {"fuso-discorde-no-al-giorno", QDate(2027, 1, 10), true,
         [](FinestraPrincipale& f) {
             sito_manuale(f, {QStringLiteral("Lisbona"), QStringLiteral("38"), QStringLiteral("43"), QStringLiteral("9"),
                              QStringLiteral("8"), QStringLiteral("2"), false, true, false});
         },
         {true, false}},
        // A refused day: the lines painted under the message.
        {"sole-di-mezzanotte", QDate(2027, 6, 21), false,
         [](FinestraPrincipale& f) {
             sito_manuale(f, {QStringLiteral("Polo"), QStringLiteral("66"), QStringLiteral("0"), QStringLiteral("9"),
                              QStringLiteral("15"), QStringLiteral("1"), false, false, true});
         }},
    };
    for (const Scena& s : scene)
        gira(s, cartella);
    return 0;
}
