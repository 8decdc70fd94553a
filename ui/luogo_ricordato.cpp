/*
 * Keeps one site as a group of texts in a QSettings store and reads it back strictly. A value read
 * passes through testo() or scelta(), and a required one that is missing, of another type or too
 * long makes leggi_luogo() give up the whole site. A town then needs the caller's consent, a
 * manual site that of campi_accettati(), which runs the manual panel's rules on a scratch state.
 * Writing and forgetting both clear the group and sync before they report.
 */
#include "luogo_ricordato.h"

#include <QSettings>
#include <QVariant>

#include "regole_manuale.h"
#include "sito.h"

namespace almanacco {

namespace {

const QString gruppo = QStringLiteral("luogo_iniziale");

// A text of the file, when it is a single text of reasonable length.
std::optional<QString> testo(const QSettings& s, const QString& chiave)
{
    // The key carries its group, so no group may be open on the settings here: the lookup would go
    // to a nested key.
    const QVariant v = s.value(gruppo + QLatin1Char('/') + chiave);
    // An INI value with unquoted commas comes back as a string list and is refused here.
    if (!v.isValid() || v.typeId() != QMetaType::QString)
        return std::nullopt;
    QString t = v.toString();
    if (t.size() > lunghezza_massima)
        return std::nullopt;
    return t;
}

// One of two words.
std::optional<bool> scelta(const QSettings& s, const QString& chiave, const QString& si, const QString& no)
{
    const auto t = testo(s, chiave);
    // An empty optional equals neither word, so a missing value ends as nothing. So does another
    // spelling: "si" is not "Si".
    if (t == si)
        return true;
    if (t == no)
        return false;
    return std::nullopt;
}

}  // namespace

bool campi_accettati(const LuogoRicordato& l)
{
    // The same checks as the panel's boxes and its confirmation, on a state of
    // their own: the program's state is not touched.
    StatoManuale prova;
    const std::pair<Casella, const QString*> caselle[] = {{Casella::Text1, &l.lat_gradi},
                                                          {Casella::Text2, &l.lat_primi},
                                                          {Casella::Text3, &l.long_gradi},
                                                          {Casella::Text4, &l.long_primi},
                                                          {Casella::Text5, &l.fuso}};
    for (const auto& [c, t] : caselle) {
        if (t->size() > lunghezza_massima)
            return false;
        if (cambia_testo(prova, c, t->toStdString()).errore)
            return false;
    }
    if (l.nome.size() > lunghezza_massima)
        return false;
    // The confirmation gets the state that the box checks have already been through, as it does in
    // the panel.
    const TestiPannello testi{l.lat_gradi.toStdString(),  l.lat_primi.toStdString(), l.long_gradi.toStdString(),
                              l.long_primi.toStdString(), l.fuso.toStdString(),
                              l.sud ? NordSud::sud : NordSud::nord, l.ovest ? EstOvest::ovest : EstOvest::est};
    const EsitoConferma esito = conferma_manuale(prova, testi);
    // A site that would be computed but with a message to show is refused too.
    return esito.tipo == EsitoConferma::Tipo::calcola && !esito.messaggio;
}

std::optional<LuogoRicordato> leggi_luogo(QSettings& s, const std::function<bool(const QString&)>& paese_esiste)
{
    if (s.status() != QSettings::NoError)
        return std::nullopt;
    LuogoRicordato l;
    const auto tipo = scelta(s, QStringLiteral("tipo"), QStringLiteral("paese"), QStringLiteral("manuale"));
    const auto nome = testo(s, QStringLiteral("nome"));
    const auto preciso = scelta(s, QStringLiteral("calcolo_preciso"), QStringLiteral("Si"), QStringLiteral("No"));
    // These test presence, not value: a stored "manuale" or "No" is a present false and passes, as
    // does an empty name.
    if (!tipo || !nome || !preciso)
        return std::nullopt;
    l.nome = *nome;
    l.preciso = *preciso;
    if (*tipo) {
        l.tipo = LuogoRicordato::Tipo::paese;
        // With no function to ask, a town is refused; calling an empty std::function would throw.
        if (!paese_esiste || !paese_esiste(l.nome))
            return std::nullopt;
        // The manual fields stay at their defaults, whatever the file holds for them.
        return l;
    }
    l.tipo = LuogoRicordato::Tipo::manuale;
    const auto lat_g = testo(s, QStringLiteral("latitudine_gradi"));
    const auto lat_p = testo(s, QStringLiteral("latitudine_primi"));
    const auto lon_g = testo(s, QStringLiteral("longitudine_gradi"));
    const auto lon_p = testo(s, QStringLiteral("longitudine_primi"));
    const auto fuso = testo(s, QStringLiteral("fuso"));
    const auto sud = scelta(s, QStringLiteral("emisfero"), QStringLiteral("Sud"), QStringLiteral("Nord"));
    const auto ovest = scelta(s, QStringLiteral("verso"), QStringLiteral("Ovest"), QStringLiteral("Est"));
    const auto legale = scelta(s, QStringLiteral("ora_legale"), QStringLiteral("Si"), QStringLiteral("No"));
    if (!lat_g || !lat_p || !lon_g || !lon_p || !fuso || !sud || !ovest || !legale)
        return std::nullopt;
    l.lat_gradi = *lat_g;
    l.lat_primi = *lat_p;
    l.long_gradi = *lon_g;
    l.long_primi = *lon_p;
    l.fuso = *fuso;
    l.sud = *sud;
    l.ovest = *ovest;
    l.legale = *legale;
    if (!campi_accettati(l))
        return std::nullopt;
    return l;
}

bool scrivi_luogo(QSettings& s, const LuogoRicordato& l)
{
    const auto si_no = [](bool b) { return b ? QStringLiteral("Si") : QStringLiteral("No"); };
    // Drops the coordinates of an earlier manual site, which a town would not overwrite. It must
    // precede beginGroup(), inside which the name would mean a nested group.
    s.remove(gruppo);
    s.beginGroup(gruppo);
    s.setValue(QStringLiteral("tipo"), l.tipo == LuogoRicordato::Tipo::paese ? QStringLiteral("paese")
                                                                            : QStringLiteral("manuale"));
    s.setValue(QStringLiteral("nome"), l.nome);
    s.setValue(QStringLiteral("calcolo_preciso"), si_no(l.preciso));
    if (l.tipo == LuogoRicordato::Tipo::manuale) {
        s.setValue(QStringLiteral("latitudine_gradi"), l.lat_gradi);
        s.setValue(QStringLiteral("latitudine_primi"), l.lat_primi);
        s.setValue(QStringLiteral("emisfero"), l.sud ? QStringLiteral("Sud") : QStringLiteral("Nord"));
        s.setValue(QStringLiteral("longitudine_gradi"), l.long_gradi);
        s.setValue(QStringLiteral("longitudine_primi"), l.long_primi);
        s.setValue(QStringLiteral("verso"), l.ovest ? QStringLiteral("Ovest") : QStringLiteral("Est"));
        s.setValue(QStringLiteral("fuso"), l.fuso);
        s.setValue(QStringLiteral("ora_legale"), si_no(l.legale));
    }
    s.endGroup();
    // Without the sync a failed write would not yet show in status().
    s.sync();
    return s.status() == QSettings::NoError;
}

bool dimentica_luogo(QSettings& s)
{
    // Removes the keys under the group as well; with none stored, the result depends on the status
    // alone.
    s.remove(gruppo);
    s.sync();
    return s.status() == QSettings::NoError;
}

}  // namespace almanacco
