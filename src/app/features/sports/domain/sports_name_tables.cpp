/*
 * Supplies fixed lookup tables that lead from a team, club or city name to the other forms it is
 * written in, mostly French, and two sets of words too common to identify a club or a tournament.
 * Each accessor builds its data on the first call, through a function-local static, and hands out
 * a const reference to the same object from then on. Lookups are exact, so a caller must bring a
 * name to the spelling of the keys, lower case and without accents or punctuation, before asking.
 */
#include "features/sports/domain/sports_name_tables.h"

namespace {

using AliasTable = QHash<QString, QStringList>;

// Turns literal rows into a hash of lists. Values are char16_t literals because they carry
// accents, while keys are plain char and read as Latin-1, so a key should stay ASCII. Every string
// is copied into a QString, so nothing refers to the initializer lists afterwards.
AliasTable table(std::initializer_list<std::pair<const char *, std::initializer_list<const char16_t *>>> entries)
{
    AliasTable result;
    for (const auto &[key, values] : entries) {
        // Keeps the forms in the order they are written in the row.
        QStringList forms;
        for (const char16_t *value : values)
            forms.append(QString::fromUtf16(value));
        // QHash::insert replaces the value of an existing key: if a key were written in two rows,
        // only the later row's forms would survive. A new form for a known team therefore belongs
        // in its present row.
        result.insert(QString::fromLatin1(key), forms);
    }
    return result;
}

// A word listed twice is harmless here, since the set keeps one copy. Words are read as Latin-1
// and should be ASCII, like the keys above.
QSet<QString> words(std::initializer_list<const char *> list)
{
    QSet<QString> result;
    for (const char *word : list)
        result.insert(QString::fromLatin1(word));
    return result;
}

} // namespace

namespace SportsNameTables {

// Each name a country goes by has its own row, because a lookup does not lead from one key to
// another: "turkey" and "turkiye" both give "Turquie", and "usa" repeats the forms of "united
// states". Nicknames such as "les bleus" or "All Blacks" sit beside the translations. Keys have a
// space where the name has an apostrophe, as in "cote d ivoire".
const QHash<QString, QStringList> &nationalTeamAliases()
{
    // Initialisation of a local static runs once even if several threads arrive together, and the
    // table is const afterwards, so it can be read from a worker thread without a lock.
    static const AliasTable kTable = table({
        {"france", {u"France", u"les bleus"}},
        {"england", {u"Angleterre"}},
        {"ireland", {u"Irlande"}},
        {"northern ireland", {u"Irlande du Nord"}},
        {"scotland", {u"Écosse", u"Ecosse"}},
        {"wales", {u"Pays de Galles", u"Galles"}},
        {"italy", {u"Italie"}},
        {"spain", {u"Espagne"}},
        {"germany", {u"Allemagne"}},
        {"netherlands", {u"Pays-Bas", u"Pays Bas", u"Hollande"}},
        {"belgium", {u"Belgique"}},
        {"switzerland", {u"Suisse"}},
        {"portugal", {u"Portugal"}},
        {"croatia", {u"Croatie"}},
        {"poland", {u"Pologne"}},
        {"austria", {u"Autriche"}},
        {"denmark", {u"Danemark"}},
        {"sweden", {u"Suède", u"Suede"}},
        {"norway", {u"Norvège", u"Norvege"}},
        {"finland", {u"Finlande"}},
        {"iceland", {u"Islande"}},
        {"greece", {u"Grèce", u"Grece"}},
        {"turkey", {u"Turquie"}},
        {"turkiye", {u"Turquie"}},
        {"czechia", {u"Tchéquie", u"Tchequie", u"République tchèque"}},
        {"czech republic", {u"Tchéquie", u"Tchequie", u"République tchèque"}},
        {"hungary", {u"Hongrie"}},
        {"ukraine", {u"Ukraine"}},
        {"serbia", {u"Serbie"}},
        {"romania", {u"Roumanie"}},
        {"slovakia", {u"Slovaquie"}},
        {"slovenia", {u"Slovénie", u"Slovenie"}},
        {"bosnia and herzegovina", {u"Bosnie-Herzégovine", u"Bosnie"}},
        {"albania", {u"Albanie"}},
        {"kosovo", {u"Kosovo"}},
        {"montenegro", {u"Monténégro", u"Montenegro"}},
        {"north macedonia", {u"Macédoine du Nord", u"Macedoine du Nord"}},
        {"bulgaria", {u"Bulgarie"}},
        {"georgia", {u"Géorgie", u"Georgie"}},
        {"armenia", {u"Arménie", u"Armenie"}},
        {"azerbaijan", {u"Azerbaïdjan", u"Azerbaidjan"}},
        {"kazakhstan", {u"Kazakhstan"}},
        {"israel", {u"Israël", u"Israel"}},
        {"cyprus", {u"Chypre"}},
        {"malta", {u"Malte"}},
        {"luxembourg", {u"Luxembourg"}},
        {"lithuania", {u"Lituanie"}},
        {"latvia", {u"Lettonie"}},
        {"estonia", {u"Estonie"}},
        {"belarus", {u"Biélorussie", u"Bielorussie"}},
        {"moldova", {u"Moldavie"}},
        {"andorra", {u"Andorre"}},
        {"san marino", {u"Saint-Marin"}},
        {"liechtenstein", {u"Liechtenstein"}},
        {"faroe islands", {u"Îles Féroé", u"Iles Feroe"}},
        {"gibraltar", {u"Gibraltar"}},
        {"russia", {u"Russie"}},
        {"argentina", {u"Argentine"}},
        {"brazil", {u"Brésil", u"Bresil"}},
        {"uruguay", {u"Uruguay"}},
        {"chile", {u"Chili"}},
        {"colombia", {u"Colombie"}},
        {"mexico", {u"Mexique"}},
        {"united states", {u"États-Unis", u"Etats-Unis", u"USA"}},
        {"usa", {u"États-Unis", u"Etats-Unis", u"USA"}},
        {"canada", {u"Canada"}},
        {"morocco", {u"Maroc"}},
        {"algeria", {u"Algérie", u"Algerie"}},
        {"tunisia", {u"Tunisie"}},
        {"senegal", {u"Sénégal", u"Senegal"}},
        {"cameroon", {u"Cameroun"}},
        {"ivory coast", {u"Côte d'Ivoire", u"Cote d Ivoire"}},
        {"cote d ivoire", {u"Côte d'Ivoire", u"Cote d Ivoire"}},
        {"egypt", {u"Égypte", u"Egypte"}},
        {"nigeria", {u"Nigeria"}},
        {"south africa", {u"Afrique du Sud", u"Springboks"}},
        {"new zealand", {u"Nouvelle-Zélande", u"Nouvelle Zelande", u"All Blacks"}},
        {"australia", {u"Australie", u"Wallabies"}},
        {"japan", {u"Japon"}},
        {"fiji", {u"Fidji"}},
        {"samoa", {u"Samoa"}},
        {"tonga", {u"Tonga"}},
        {"namibia", {u"Namibie"}},
        {"south korea", {u"Corée du Sud", u"Coree du Sud"}},
        {"saudi arabia", {u"Arabie saoudite"}},
        {"qatar", {u"Qatar"}},
    });
    return kTable;
}

// Split by sport because the same name leads to different clubs: "lyon" gives "OL" in football and
// "LOU" in rugby, and "ASM" stands for Monaco in one table and Clermont in the other. Merging the
// tables would mix up their matches.
const QHash<QString, QStringList> &clubAliases(SportKind sport)
{
    // A club known by two names has a row for each, as with "inter milan" and "internazionale",
    // which carry the same forms. Several rows include a form that differs from the key only in
    // case or hyphens, such as "Paris Saint-Germain".
    static const AliasTable kFootball = table({
        {"paris saint germain", {u"PSG", u"Paris SG", u"Paris Saint-Germain"}},
        {"marseille", {u"OM", u"Olympique de Marseille"}},
        {"lyon", {u"OL", u"Olympique Lyonnais"}},
        {"lille", {u"LOSC"}},
        {"monaco", {u"AS Monaco", u"ASM"}},
        {"saint etienne", {u"ASSE", u"St Etienne", u"Saint-Étienne"}},
        {"lens", {u"RC Lens"}},
        {"nice", {u"OGC Nice"}},
        {"rennes", {u"Stade Rennais"}},
        {"nantes", {u"FC Nantes"}},
        {"brest", {u"Stade Brestois"}},
        {"le havre", {u"HAC", u"Le Havre AC"}},
        {"auxerre", {u"AJA", u"AJ Auxerre"}},
        {"angers", {u"SCO", u"Angers SCO"}},
        {"toulouse", {u"TFC", u"Toulouse FC"}},
        {"strasbourg", {u"RCSA", u"Racing Strasbourg"}},
        {"lorient", {u"FC Lorient"}},
        {"metz", {u"FC Metz"}},
        {"paris fc", {u"PFC"}},
        {"montpellier", {u"MHSC", u"Montpellier HSC"}},
        {"pau", {u"Pau FC"}},
        {"bayern munich", {u"Bayern"}},
        {"barcelona", {u"Barcelone", u"Barca", u"FC Barcelone"}},
        {"real madrid", {u"Real"}},
        {"atletico madrid", {u"Atlético Madrid", u"Atletico", u"Atlético"}},
        {"sevilla", {u"Séville", u"Seville", u"FC Séville"}},
        {"inter milan", {u"Inter", u"Inter Milan"}},
        {"internazionale", {u"Inter", u"Inter Milan"}},
        {"ac milan", {u"Milan", u"Milan AC"}},
        {"juventus", {u"Juve"}},
        {"napoli", {u"Naples", u"SSC Naples"}},
        {"as roma", {u"Rome", u"AS Rome"}},
        {"lazio", {u"Lazio Rome"}},
        {"manchester city", {u"Man City", u"Manchester City"}},
        {"manchester united", {u"Man United", u"Man Utd", u"Manchester United"}},
        {"tottenham hotspur", {u"Tottenham", u"Spurs"}},
        {"borussia dortmund", {u"Dortmund", u"BVB"}},
        {"bayer leverkusen", {u"Leverkusen"}},
        {"rb leipzig", {u"Leipzig"}},
        {"eintracht frankfurt", {u"Francfort", u"Eintracht"}},
        {"sporting cp", {u"Sporting", u"Sporting Portugal", u"Sporting Lisbonne"}},
        {"benfica", {u"Benfica Lisbonne"}},
        {"fc porto", {u"Porto"}},
        {"psv eindhoven", {u"PSV"}},
        {"club brugge", {u"Bruges", u"Club Bruges"}},
        {"red bull salzburg", {u"Salzbourg", u"Salzburg"}},
        {"shakhtar donetsk", {u"Shakhtar"}},
        {"olympiacos", {u"Olympiakos"}},
        {"galatasaray", {u"Galatasaray"}},
        {"celtic", {u"Celtic Glasgow"}},
        {"rangers", {u"Glasgow Rangers"}},
        {"young boys", {u"Young Boys Berne", u"YB"}},
        {"red star belgrade", {u"Étoile rouge de Belgrade", u"Etoile Rouge", u"Crvena Zvezda"}},
        {"rb salzburg", {u"Red Bull Salzbourg", u"Salzbourg"}},
        {"kaa gent", {u"La Gantoise", u"Gand"}},
        {"union st gilloise", {u"Union Saint-Gilloise", u"Union SG"}},
    });
    // Some rows mirror each other, since a lookup goes one way only: "stade toulousain" gives
    // "Toulouse" and "toulouse" gives "Stade Toulousain". Changing one row of such a pair does not
    // change the other.
    static const AliasTable kRugby = table({
        {"lyon", {u"LOU", u"Lyon OU"}},
        {"stade toulousain", {u"Toulouse"}},
        {"toulouse", {u"Stade Toulousain"}},
        {"clermont auvergne", {u"ASM", u"Clermont", u"ASM Clermont"}},
        {"la rochelle", {u"Stade Rochelais"}},
        {"racing 92", {u"Racing 92", u"Racing"}},
        {"stade francais", {u"Stade Français", u"Stade Francais Paris"}},
        {"stade francais paris", {u"Stade Français", u"Stade Francais"}},
        {"toulon", {u"RCT", u"RC Toulon"}},
        {"perpignan", {u"USAP"}},
        {"montpellier herault", {u"MHR", u"Montpellier HR", u"Montpellier"}},
        {"montpellier", {u"MHR", u"Montpellier HR"}},
        {"castres", {u"Castres Olympique"}},
        {"castres olympique", {u"Castres"}},
        {"pau", {u"Section Paloise"}},
        {"section paloise", {u"Pau"}},
        {"bordeaux begles", {u"UBB", u"Bordeaux-Bègles", u"Bordeaux"}},
        {"bayonne", {u"Aviron Bayonnais"}},
        {"vannes", {u"RC Vannes"}},
        {"montauban", {u"US Montauban"}},
    });
    // Holds only teams with a short or French form to add. A team without a row is simply not
    // found, which means no extra forms and not an unknown team.
    static const AliasTable kBasketball = table({
        {"cleveland cavaliers", {u"Cavs"}},
        {"dallas mavericks", {u"Mavs"}},
        {"golden state warriors", {u"Golden State", u"GSW"}},
        {"minnesota timberwolves", {u"Wolves"}},
        {"new orleans pelicans", {u"La Nouvelle-Orléans", u"Nouvelle-Orléans"}},
        {"new york knicks", {u"New York"}},
        {"oklahoma city thunder", {u"OKC", u"Oklahoma City"}},
        {"philadelphia 76ers", {u"Sixers"}},
        {"san antonio spurs", {u"San Antonio"}},
        {"utah jazz", {u"Utah"}},
    });
    // Sports without clubs get this empty table, so the caller always receives a valid reference
    // and needs no special case. It has to be static, as a reference to an ordinary local would
    // dangle on return.
    static const AliasTable kNone;
    // Has no default, so a compiler that warns about unhandled enumerators can point here when a
    // sport is added.
    switch (sport) {
    case SportKind::football: return kFootball;
    case SportKind::rugby: return kRugby;
    case SportKind::basketball: return kBasketball;
    case SportKind::f1:
    case SportKind::tennis: return kNone;
    }
    // Covers a value outside the enumerators; it behaves like a sport without clubs.
    return kNone;
}

// Maps one word to one word, so it suits a name taken word by word. Results are lower case and
// unaccented like the keys ("geneva" gives "geneve"), unlike the display spellings in the alias
// tables. No result is itself a key, so a single lookup is enough: "muenchen" and "munchen" both
// end at "munich".
const QHash<QString, QString> &cityTranslations()
{
    // The lambda is called on the spot, so the filled table can be const and the loop runs only on
    // the first call.
    static const QHash<QString, QString> kTable = [] {
        static const std::pair<const char *, const char *> kPairs[] = {
            {"salzburg", "salzbourg"},   {"munchen", "munich"},      {"muenchen", "munich"},
            {"koln", "cologne"},         {"brugge", "bruges"},       {"copenhagen", "copenhague"},
            {"kobenhavn", "copenhague"}, {"lisbon", "lisbonne"},     {"lisboa", "lisbonne"},
            {"sevilla", "seville"},      {"napoli", "naples"},       {"roma", "rome"},
            {"torino", "turin"},         {"genova", "genes"},        {"venezia", "venise"},
            {"basel", "bale"},           {"geneva", "geneve"},       {"bern", "berne"},
            {"wien", "vienne"},          {"vienna", "vienne"},       {"praha", "prague"},
            {"warsaw", "varsovie"},      {"warszawa", "varsovie"},   {"krakow", "cracovie"},
            {"bucharest", "bucarest"},   {"bucuresti", "bucarest"},  {"beograd", "belgrade"},
            {"moscow", "moscou"},        {"moskva", "moscou"},       {"athens", "athenes"},
            {"thessaloniki", "salonique"}, {"antwerp", "anvers"},    {"antwerpen", "anvers"},
            {"ghent", "gand"},           {"gent", "gand"},           {"london", "londres"},
            {"edinburgh", "edimbourg"},  {"plzen", "pilsen"},        {"gothenburg", "goteborg"},
            {"freiburg", "fribourg"},    {"philadelphia", "philadelphie"},
        };
        QHash<QString, QString> result;
        // Both sides are read as Latin-1, so an accented letter typed in the pairs of a UTF-8
        // source would come out as two wrong characters.
        for (const auto &[from, to] : kPairs)
            result.insert(QString::fromLatin1(from), QString::fromLatin1(to));
        return result;
    }();
    return kTable;
}

// Words that more than one club can carry, so that one of them alone does not tell which club is
// meant: "madrid" fits both "real madrid" and "atletico madrid", and "manchester" fits City and
// United. The set is independent of clubAliases, where "Real" is still a listed form of "real
// madrid".
const QSet<QString> &genericClubWords()
{
    // Entries are single words and matched whole: a phrase such as "real madrid" would not be
    // found by a test of one word at a time.
    static const QSet<QString> kWords = words({
        "club",    "olympique", "olympic",  "stade",       "racing",  "sporting", "athletic", "atletico", "real",
        "united",  "city",      "town",     "county",      "rovers",  "wanderers", "albion",  "hotspur",  "saint",
        "sint",    "union",     "dynamo",   "dinamo",      "borussia", "young",   "boys",     "calcio",   "football",
        "rugby",   "association", "sports", "sport",       "esporte", "deportivo", "nord",    "north",    "south",
        "west",    "east",      "royal",    "red",         "star",    "state",    "paris",    "milan",    "madrid",
        "manchester", "london", "glasgow",  "angeles",
    });
    return kWords;
}

// The same idea for tournament names, kept apart from the club words because the two disagree:
// "paris" is generic for a club but absent here, so it can still tell one tournament from another.
const QSet<QString> &tennisGenericWords()
{
    // Singular and plural need separate entries, as in "final" and "finals", since a lookup does
    // no stemming. "womens" and "mens" are written without the apostrophe.
    static const QSet<QString> kWords = words({
        "open",    "masters",  "master",    "championships", "championship", "international", "internationaux",
        "trophy",  "classic",  "tennis",    "cup",           "women",        "womens",        "mens",
        "presented", "rolex",  "grand",     "slam",          "finals",       "final",         "series",
        "tour",    "challenger", "citta",   "della",         "pace",
    });
    return kWords;
}

} // namespace SportsNameTables
