#include "app/languagemanager.h"

#include <initializer_list>
#include <vector>

namespace Melvara {

namespace {

struct Item {
    const char *label;
    const char *content;
};

// A numbered section; a section with items shows only its label, then the
// items as a bulleted list.
struct Section {
    const char *label;
    const char *content;
    std::vector<Item> items = {};
};

struct Rules {
    const char *heading;
    std::vector<Section> sections;
};

struct About {
    const char *heading;
    const char *introduction;
    std::vector<Item> items;
};

template <typename T>
const T &pick(Language lang, const T &fr, const T &en, const T &ar)
{
    switch (lang) {
    case Arabic: return ar;
    case English: return en;
    default: return fr;
    }
}

// French typography puts a no-break space before the colon.
QString labelEnd(Language lang)
{
    return lang == French ? QStringLiteral("\u00a0:") : QStringLiteral(":");
}

QString boldItem(Language lang, const Item &item)
{
    return QStringLiteral("<li><b>") + QString::fromUtf8(item.label) + labelEnd(lang)
         + QStringLiteral("</b> ") + QString::fromUtf8(item.content) + QStringLiteral("</li>");
}

QString rulesHtml(Language lang, const Rules &rules)
{
    QString html = QStringLiteral("<h2 style='color:#E5A93C;'>") + QString::fromUtf8(rules.heading)
                 + QStringLiteral("</h2>");
    int number = 0;
    for (const Section &s : rules.sections) {
        const QString label = QString::number(++number) + QStringLiteral(". ")
                            + QString::fromUtf8(s.label) + labelEnd(lang);
        if (s.items.empty()) {
            html += QStringLiteral("<p><b>") + label + QStringLiteral("</b> ")
                  + QString::fromUtf8(s.content) + QStringLiteral("</p>");
        } else {
            html += QStringLiteral("<p><b>") + label + QStringLiteral("</b></p><ul>");
            for (const Item &item : s.items)
                html += boldItem(lang, item);
            html += QStringLiteral("</ul>");
        }
    }
    return html;
}

QString aboutHtmlFor(Language lang, const About &about)
{
    QString html = QStringLiteral("<h2>") + QString::fromUtf8(about.heading)
                 + QStringLiteral("</h2><hr/><p>") + QString::fromUtf8(about.introduction)
                 + QStringLiteral("</p><ul>");
    for (const Item &item : about.items)
        html += boldItem(lang, item);
    return html + QStringLiteral("</ul>");
}

// ---------------------------------------------------------------- Checkers

const Rules checkersFr{
    "Règles du jeu de dames (8x8)",
    {
        {"But", "Capturer toutes les pièces adverses ou les bloquer pour qu'elles n'aient plus aucun coup légal."},
        {"Déplacement des pions", "Les pions avancent en diagonale d'une case sombre."},
        {"Prises", "Sauter par-dessus une pièce adverse adjacente vers la case vide située derrière elle capture cette pièce. La prise est obligatoire\u00a0: dès qu'une prise est possible, il faut la jouer. Les pions prennent aussi bien en arrière qu'en avant. Les prises multiples (rafles) sont possibles\u00a0!"},
        {"Promotion en dame", "Atteindre la dernière rangée adverse promeut le pion en dame, qui se déplace alors d'une case en diagonale dans toutes les directions, en avant comme en arrière."},
        {"Fin de partie", "Un joueur perd lorsqu'il n'a plus de pièces ou n'a plus aucun coup légal possible. La partie est nulle quand la même position revient pour la troisième fois avec le même joueur au trait, ou après 40 coups de chaque joueur sans prise ni déplacement de pion (seules les dames bougent)\u00a0; passé 20 coups, le compte s'affiche sous le damier."},
        {"Clavier", "Tab atteint le damier\u00a0; les flèches déplacent le curseur (Début et Fin\u00a0: bouts de la rangée)\u00a0; Entrée ou Espace choisit une pièce puis sa case d'arrivée\u00a0; Échap annule le choix. Ctrl+H montre le conseil du niveau Maître, Ctrl+Z annule, Ctrl+N lance une nouvelle partie, F1 ouvre les règles, Alt+Début revient à l'accueil."},
    }};

const Rules checkersEn{
    "Checkers Rules (8x8)",
    {
        {"Goal", "Capture all opponent pieces or block them so they have no legal moves left."},
        {"Moves of the Men", "Men move forward diagonally by one dark square."},
        {"Captures", "Jumping over an adjacent opponent piece into an empty square behind it captures that piece. Capturing is compulsory: when a capture is possible, you must make one. Men capture backwards as well as forwards. Multi-jumps are supported!"},
        {"King Promotion", "Reaching the opponent's back row crowns a man: it becomes a king, which moves one square diagonally in any direction, backwards as well as forwards."},
        {"End of the Game", "A player loses when they have no pieces left or no legal move available. The game is drawn when the same position comes back for the third time with the same player to move, or after 40 moves by each player with no capture and no man moved (only kings moving); past 20 moves, the count shows above the board."},
        {"Keyboard", "Tab reaches the board; the arrow keys move the cursor (Home and End: ends of the row); Enter or Space picks a piece, then its landing square; Escape drops the choice. Ctrl+H shows Master's hint, Ctrl+Z undoes, Ctrl+N starts a new game, F1 opens the rules, Alt+Home goes back to the home page."},
    }};

const Rules checkersAr{
    "قواعد لعبة الدامة (8×8)",
    {
        {"الهدف", "أسر جميع قطع الخصم أو محاصرتها بحيث لا تبقى لها أي حركة قانونية."},
        {"حركة البيادق", "تتحرك البيادق إلى الأمام قطرياً بمقدار مربع داكن واحد."},
        {"الأسر", "القفز فوق قطعة مجاورة للخصم إلى مربع فارغ خلفها يؤدي إلى أسر تلك القطعة. الأسر إلزامي: متى أمكن الأسر وجب القيام به. وتأسر البيادق إلى الخلف كما تأسر إلى الأمام. القفزات المتعددة مدعومة!"},
        {"الترقية إلى ملك", "الوصول إلى الصف الأخير للخصم يرقّي البيدق إلى ملك، يتحرك مربعاً واحداً قطرياً في كل الاتجاهات، إلى الأمام وإلى الخلف."},
        {"نهاية اللعبة", "يخسر اللاعب عندما لا تبقى له أي قطع أو لا تتوفر له أي حركة قانونية. وتنتهي اللعبة بالتعادل عندما تتكرر الوضعية نفسها للمرة الثالثة والدور للاعب نفسه، أو بعد 40 نقلة لكل لاعب دون أسر ودون تحريك أي بيدق (تتحرك الملوك وحدها)؛ وبعد 20 نقلة يظهر العدّ فوق الرقعة."},
        {"لوحة المفاتيح", "يصل مفتاح Tab إلى الرقعة؛ تحرّك الأسهم المؤشر (Home وEnd: طرفا الصف)؛ يختار Enter أو المسافة قطعة ثم مربع وصولها؛ يلغي Escape الاختيار. يعرض Ctrl+H تلميحًا من مستوى الأستاذ، ويتراجع Ctrl+Z، ويبدأ Ctrl+N لعبة جديدة، ويفتح F1 القواعد، ويعود Alt+Home إلى الصفحة الرئيسية."},
    }};

// ---------------------------------------------------------------------- Go

const Rules goFr{
    "Règles du jeu de go (Weiqi / Baduk)",
    {
        {"But", "Contrôler plus de territoire sur le plateau que l'adversaire en posant des pierres noires et blanches."},
        {"Pose", "Les joueurs posent à tour de rôle une pierre sur les intersections de la grille 9x9. Une pierre posée n'est jamais déplacée."},
        {"Libertés et captures", "Les pierres et les groupes connectés ont des points vides orthogonalement adjacents appelés « libertés ». Lorsqu'un groupe n'a plus aucune liberté, il est capturé et retiré du plateau."},
        {"La règle du ko", "Un joueur ne peut pas jouer un coup qui reproduit immédiatement la position exacte précédente du plateau."},
        {"Passe et décompte", "Un joueur peut passer son tour. Lorsque les deux joueurs passent consécutivement, la partie se termine et les points sont comptés (territoire + pierres capturées)."},
        {"Pierres mortes et décompte", "Après les deux passes, le programme propose les pierres mortes\u00a0: celles qui ne peuvent pas vivre dans le territoire adverse. Cliquez sur une pierre pour marquer tout son groupe mort ou vivant, puis Terminé\u00a0; Reprendre revient à la partie. Les pierres mortes sont retirées et comptent comme prisonniers. Le territoire est chaque point vide entouré seulement par les pierres vivantes d'un camp\u00a0; les points entre des groupes en seki ne sont à personne. Score = territoire + prisonniers (captures et pierres mortes). Contre l'ordinateur, si vous marquez mortes des pierres qu'il tient pour vivantes, la partie reprend pour que vous les capturiez sur le plateau."},
        {"Komi", "Les Noirs jouent en premier, ce qui est un avantage. Pour le compenser, les Blancs reçoivent des points d'avance, le komi\u00a0: 5,5 points. Le demi-point empêche l'égalité."},
        {"Clavier", "Les flèches déplacent le curseur d'intersection en intersection (Début et Fin\u00a0: bouts de la ligne), Entrée ou Espace pose la pierre. Ctrl+H montre le conseil du niveau Maître\u00a0; Ctrl+N nouvelle partie, Ctrl+Z annuler, F1 règles, Alt+Début accueil."},
    }};

const Rules goEn{
    "Go Game Rules (Baduk)",
    {
        {"Goal", "Control more territory on the board than the opponent by placing Black and White stones."},
        {"Placement", "Players take turns placing a stone on intersections of the 9x9 grid. Stones are never moved once placed."},
        {"Liberties & Captures", "Stones and connected groups have orthogonally adjacent empty points called 'liberties'. When a group has 0 liberties left, it is captured and removed from the board."},
        {"The Ko Rule", "Players cannot make a move that instantly repeats the exact previous board position."},
        {"Passing & Scoring", "A player can pass their turn. When both players pass consecutively, the game ends and score is counted (territory + captured stones)."},
        {"Dead Stones & Counting", "After the two passes the program proposes which stones are dead: those that cannot live in the opponent's territory. Click a stone to mark its whole group dead or alive, then Done; Resume goes back to the game. Dead stones are taken off and count as prisoners. Territory is every empty point surrounded only by one side's living stones; the points between groups in seki belong to nobody. Score = territory + prisoners (captures and dead stones). Against the computer, if you mark dead stones it holds to be alive, play resumes so that you can capture them on the board."},
        {"Komi", "Black plays first, which is an advantage. To make up for it White receives points in advance, the komi: 5.5 points. The half point rules out a tie."},
        {"Keyboard", "The arrow keys move the cursor from point to point (Home and End: the ends of the line), Enter or Space places the stone. Ctrl+H shows Master's hint; Ctrl+N new game, Ctrl+Z undo, F1 rules, Alt+Home home page."},
    }};

const Rules goAr{
    "قواعد لعبة الغو (Baduk)",
    {
        {"الهدف", "السيطرة على مساحة من الرقعة أكبر من مساحة الخصم بوضع الأحجار السوداء والبيضاء."},
        {"الوضع", "يتناوب اللاعبان على وضع حجر على تقاطعات شبكة 9×9. لا تُحرَّك الأحجار أبداً بعد وضعها."},
        {"الحريات والأسر", "للأحجار والمجموعات المتصلة نقاط فارغة مجاورة أفقياً أو عمودياً تُسمّى «الحريات». عندما لا تبقى لمجموعة أي حرية، تُؤسر وتُزال من الرقعة."},
        {"قاعدة الكو", "لا يجوز للاعب أن يلعب حركة تعيد فوراً وضع الرقعة السابق نفسه تماماً."},
        {"التمرير واحتساب النقاط", "يمكن للاعب أن يمرّر دوره. عندما يمرّر اللاعبان على التوالي، تنتهي اللعبة وتُحتسب النقاط (المساحة + الأحجار المأسورة)."},
        {"الأحجار الميتة واحتساب النقاط", "بعد التمريرتين يقترح البرنامج الأحجار الميتة: تلك التي لا يمكنها أن تعيش في مساحة الخصم. انقر على حجر لتجعل مجموعته كلها ميتة أو حية، ثم «تمّ»؛ ويعيدك «استئناف اللعب» إلى اللعبة. تُزال الأحجار الميتة وتُحسب أسرى. المساحة هي كل نقطة فارغة لا تحيط بها إلا أحجار حية لطرف واحد؛ والنقاط بين مجموعات في حالة سيكي لا تعود لأحد. النتيجة = المساحة + الأسرى (المأسورة والميتة). في اللعب ضد الحاسوب، إن جعلتَ ميتةً أحجاراً يعدّها حية، تُستأنف اللعبة لتأسرها على الرقعة."},
        {"الكومي", "يلعب الأسود أولاً، وهذه ميزة. وللتعويض عنها يحصل الأبيض على نقاط مسبقة تُسمّى الكومي: 5.5 نقطة. ونصف النقطة يمنع التعادل."},
        {"لوحة المفاتيح", "تنقل الأسهم المؤشر من تقاطع إلى آخر (Home وEnd: طرفا الخط)، ويضع Enter أو المسافة الحجر. يعرض Ctrl+H تلميحاً من مستوى الأستاذ؛ Ctrl+N لعبة جديدة، Ctrl+Z تراجع، F1 القواعد، Alt+Home الصفحة الرئيسية."},
    }};

// ------------------------------------------------------------ Connect Four

const Rules connectFourFr{
    "Règles du Puissance 4",
    {
        {"But", "Être le premier joueur à aligner 4 jetons de sa couleur (horizontalement, verticalement ou en diagonale)."},
        {"Déroulement", "Les joueurs lâchent à tour de rôle un jeton de couleur (Rouge ou Jaune) dans l'une des 7 colonnes. Le jeton tombe par gravité jusqu'à la case libre la plus basse de cette colonne."},
        {"Victoire", "Le premier joueur qui forme une ligne continue de 4 jetons consécutifs, horizontale, verticale ou diagonale, gagne immédiatement\u00a0!"},
        {"Match nul", "Si la grille 7x6 est entièrement remplie sans qu'aucun joueur n'ait aligné 4 jetons, la partie se termine par une égalité."},
        {"Clavier", "Les flèches gauche et droite choisissent la colonne (Début et Fin\u00a0: première et dernière), Entrée ou Espace y lâche le jeton. Ctrl+H montre le conseil du niveau Maître\u00a0; Ctrl+N nouvelle partie, Ctrl+Z annuler, F1 règles, Alt+Début accueil."},
    }};

const Rules connectFourEn{
    "Connect Four Rules",
    {
        {"Goal", "Be the first player to connect 4 of your colored discs in a line (horizontal, vertical, or diagonal)."},
        {"Gameplay", "Players take turns dropping one colored token (Red or Yellow) into one of the 7 columns. The disc falls down by gravity to the lowest unoccupied slot in that column."},
        {"Victory", "The first player to form an unbroken horizontal, vertical, or diagonal line of 4 consecutive discs wins immediately!"},
        {"Draw", "If the 7x6 board is completely filled and neither player has achieved a line of 4, the game ends in a tie."},
        {"Keyboard", "The left and right arrow keys choose the column (Home and End: the first and the last), Enter or Space drops the disc there. Ctrl+H shows Master's hint; Ctrl+N new game, Ctrl+Z undo, F1 rules, Alt+Home home page."},
    }};

const Rules connectFourAr{
    "قواعد لعبة أربعة على التوالي (Connect Four)",
    {
        {"الهدف", "كن أول لاعب يصل 4 من أقراصه الملوّنة في خط واحد (أفقي أو عمودي أو قطري)."},
        {"طريقة اللعب", "يتناوب اللاعبان على إسقاط قرص ملوّن (أحمر أو أصفر) في أحد الأعمدة السبعة. يسقط القرص بفعل الجاذبية إلى أدنى خانة فارغة في ذلك العمود."},
        {"الفوز", "أول لاعب يشكّل خطاً متصلاً أفقياً أو عمودياً أو قطرياً من 4 أقراص متتالية يفوز فوراً!"},
        {"التعادل", "إذا امتلأت الرقعة 7×6 بالكامل ولم يتمكن أي من اللاعبين من تشكيل خط من 4، تنتهي اللعبة بالتعادل."},
        {"لوحة المفاتيح", "يختار السهمان الأيمن والأيسر العمود (Home وEnd: الأول والأخير)، ويُسقط Enter أو المسافة القرص فيه. يعرض Ctrl+H تلميحاً من مستوى الأستاذ؛ Ctrl+N لعبة جديدة، Ctrl+Z تراجع، F1 القواعد، Alt+Home الصفحة الرئيسية."},
    }};

// ----------------------------------------------------------------- Reversi

const Rules reversiFr{
    "Règles du Reversi (Othello)",
    {
        {"But", "Avoir la majorité des pions de sa couleur (Noir ou Blanc) à la fin de la partie, sur un plateau 8x8."},
        {"Position de départ", "4 pions placés au centre (deux noirs, deux blancs, en diagonale). Les Noirs commencent."},
        {"Encadrement et retournement", "Vous devez poser votre pion sur une case vide de façon à encadrer un ou plusieurs pions adverses contigus entre le pion posé et un autre pion de votre couleur, dans n'importe quelle direction horizontale, verticale ou diagonale. Tous les pions adverses encadrés sont retournés à votre couleur\u00a0!"},
        {"Passe", "Si un joueur n'a aucun coup légal qui encadre un pion adverse, son tour est automatiquement passé."},
        {"Victoire", "La partie se termine lorsqu'aucun joueur n'a de coup légal ou que le plateau est plein. Le joueur qui a le plus de pions de sa couleur gagne."},
        {"Clavier", "Tab atteint le plateau\u00a0; les flèches déplacent le curseur (Début et Fin\u00a0: bouts de la rangée)\u00a0; Entrée ou Espace pose un pion sur la case du curseur. Ctrl+H montre le conseil du niveau Maître, Ctrl+Z annule, Ctrl+N lance une nouvelle partie, F1 ouvre les règles, Alt+Début revient à l'accueil."},
    }};

const Rules reversiEn{
    "Reversi (Othello) Rules",
    {
        {"Goal", "Have the majority of discs showing your color (Black or White) at the end of the game on an 8x8 grid."},
        {"Initial Setup", "4 discs placed in the center (two black, two white, diagonally opposite). Black moves first."},
        {"Flanking & Flipping", "You must place your disc on an empty square such that it traps one or more continuous opponent discs between your newly placed disc and another disc of your color in any horizontal, vertical, or diagonal direction. All trapped opponent discs are flipped to your color!"},
        {"Passing", "If a player has no legal move that brackets an opponent disc, their turn is automatically passed."},
        {"Victory", "The game ends when neither player has a legal move or the board is full. The player with the most discs of their color wins."},
        {"Keyboard", "Tab reaches the board; the arrow keys move the cursor (Home and End: ends of the row); Enter or Space places a disc on the cursor's square. Ctrl+H shows Master's hint, Ctrl+Z undoes, Ctrl+N starts a new game, F1 opens the rules, Alt+Home goes back to the home page."},
    }};

const Rules reversiAr{
    "قواعد لعبة ريفيرسي (Othello)",
    {
        {"الهدف", "امتلاك أغلبية الأقراص التي تُظهر لونك (الأسود أو الأبيض) في نهاية اللعبة على رقعة 8×8."},
        {"الوضع الابتدائي", "توضع 4 أقراص في المركز (قرصان أسودان وقرصان أبيضان، متقابلان قطرياً). يبدأ الأسود."},
        {"المحاصرة والقلب", "يجب أن تضع قرصك على مربع فارغ بحيث يحاصر قرصاً واحداً أو أكثر من أقراص الخصم المتتالية بين قرصك الجديد وقرص آخر من لونك في أي اتجاه أفقي أو عمودي أو قطري. تُقلب جميع أقراص الخصم المحاصرة إلى لونك!"},
        {"التمرير", "إذا لم تكن لدى اللاعب أي حركة قانونية تحاصر قرصاً للخصم، يُمرَّر دوره تلقائياً."},
        {"الفوز", "تنتهي اللعبة عندما لا تكون لدى أي من اللاعبين حركة قانونية أو عندما تمتلئ الرقعة. يفوز اللاعب صاحب العدد الأكبر من الأقراص بلونه."},
        {"لوحة المفاتيح", "يصل مفتاح Tab إلى الرقعة؛ تحرّك الأسهم المؤشر (Home وEnd: طرفا الصف)؛ يضع Enter أو المسافة قرصًا في مربع المؤشر. يعرض Ctrl+H تلميحًا من مستوى الأستاذ، ويتراجع Ctrl+Z، ويبدأ Ctrl+N لعبة جديدة، ويفتح F1 القواعد، ويعود Alt+Home إلى الصفحة الرئيسية."},
    }};

// ---------------------------------------------------------------- Quoridor

const Rules quoridorFr{
    "Règles de Quoridor",
    {
        {"But", "Être le premier joueur à atteindre n'importe quelle case de la ligne de fond opposée à son bord de départ, sur un plateau 9x9."},
        {"Mise en place", "Les Rouges (joueur 1) partent du milieu du bord inférieur et visent le bord opposé, en haut\u00a0; les Bleus (joueur 2) partent du milieu du bord supérieur et visent le bord opposé, en bas. Chaque joueur dispose de 10 barrières en bois."},
        {"Action du tour", "À chaque tour, vous choisissez soit de déplacer votre pion d'une case orthogonalement (ou de sauter par-dessus le pion adverse adjacent), soit de poser une barrière entre les cases."},
        {"Pose des barrières", "Chaque barrière couvre 2 cases de la grille (horizontalement ou verticalement). Règle d'or\u00a0: il est strictement interdit de bloquer complètement le chemin vers l'objectif de l'un ou l'autre joueur (au moins un chemin ouvert valide doit toujours exister)\u00a0!"},
        {"Victoire", "Le premier pion qui atteint le bord opposé à son départ gagne immédiatement."},
        {"Clavier", "Les flèches déplacent le curseur de case en case en mode déplacement, d'emplacement de barrière en emplacement en mode barrière (Début et Fin\u00a0: bouts de la rangée)\u00a0; Entrée joue au curseur comme un clic. M et W choisissent le mode, Espace ou le clic droit tourne la barrière. Ctrl+H marque en violet le coup que jouerait le niveau Maître\u00a0; Ctrl+N nouvelle partie, Ctrl+Z annuler, F1 règles, Alt+Début accueil."},
    }};

const Rules quoridorEn{
    "Quoridor Rules",
    {
        {"Goal", "Be the first player to reach any square on the baseline opposite to your starting edge on a 9x9 board."},
        {"Setup", "Red (player 1) starts at the middle of the bottom edge and heads for the far side, at the top; Blue (player 2) starts at the middle of the top edge and heads for the far side, at the bottom. Each player has 10 wooden walls."},
        {"Turn Action", "On each turn, you choose to either move your pawn one square orthogonally (or jump over an adjacent opponent pawn), or place one wall between squares."},
        {"Wall Placement", "Each wall spans 2 grid cells (horizontal or vertical). Golden rule: it is strictly forbidden to completely block the path to the goal for either player (at least one valid open path must always exist)!"},
        {"Victory", "The first pawn to reach the far side wins immediately."},
        {"Keyboard", "The arrow keys move the cursor square by square in Move Mode, wall slot by wall slot in Wall Mode (Home and End: the ends of the row); Enter plays at the cursor as a click does. M and W choose the mode, Space or a right click rotates the wall. Ctrl+H marks in violet the move Master would play; Ctrl+N new game, Ctrl+Z undo, F1 rules, Alt+Home home page."},
    }};

const Rules quoridorAr{
    "قواعد لعبة كوريدور (Quoridor)",
    {
        {"الهدف", "كن أول لاعب يصل إلى أي مربع في خط القاعدة المقابل لحافة انطلاقه على رقعة 9×9."},
        {"الإعداد", "يبدأ الأحمر (اللاعب 1) من منتصف الحافة السفلية وهدفه الحافة المقابلة في الأعلى، ويبدأ الأزرق (اللاعب 2) من منتصف الحافة العلوية وهدفه الحافة المقابلة في الأسفل. لكل لاعب 10 حواجز خشبية."},
        {"حركة الدور", "في كل دور، تختار إما تحريك بيدقك مربعاً واحداً أفقياً أو عمودياً (أو القفز فوق بيدق الخصم المجاور)، وإما وضع حاجز واحد بين المربعات."},
        {"وضع الحواجز", "يمتد كل حاجز على خانتين من الشبكة (أفقياً أو عمودياً). القاعدة الذهبية: يُمنع منعاً باتاً سدّ الطريق إلى الهدف تماماً أمام أي من اللاعبين (يجب أن يبقى دائماً طريق مفتوح صالح واحد على الأقل)!"},
        {"الفوز", "أول بيدق يصل إلى الحافة المقابلة يفوز فوراً."},
        {"لوحة المفاتيح", "تنقل الأسهم المؤشر من مربع إلى مربع في وضع التحريك، ومن موضع حاجز إلى آخر في وضع الحواجز (Home وEnd: طرفا الصف)؛ ويلعب Enter عند المؤشر كما تفعل النقرة. يختار M وW الوضع، وتدوّر المسافة أو النقرة اليمنى الحاجز. يعلّم Ctrl+H باللون البنفسجي الحركة التي كان مستوى الأستاذ سيلعبها؛ Ctrl+N لعبة جديدة، Ctrl+Z تراجع، F1 القواعد، Alt+Home الصفحة الرئيسية."},
    }};

// ------------------------------------------------------- Nine Men's Morris

const Rules morrisFr{
    "Règles du jeu du moulin (mérelles)",
    {
        {"But", "Réduire l'adversaire à moins de 3 pions ou le priver de tout coup légal."},
        {"Plateau", "3 carrés concentriques reliés par le milieu de leurs côtés (24 points d'intersection). Chaque joueur commence avec 9 pions (Blancs et Noirs)."},
        {"Phases", "", {
            {"Phase 1 (Pose)", "Les joueurs posent à tour de rôle leurs 9 pions sur des points libres."},
            {"Phase 2 (Déplacement)", "Les joueurs font glisser à tour de rôle un pion le long d'une ligne vers un point voisin libre."},
            {"Phase 3 (Vol)", "Lorsqu'un joueur n'a plus que 3 pions, ses pions peuvent « voler » vers n'importe quel point libre du plateau."},
        }},
        {"Moulins et prises", "Aligner 3 pions de la même couleur sur une ligne droite forme un « moulin », qui vous permet de retirer un pion adverse du plateau (les pions d'un moulin adverse ne peuvent pas être retirés, sauf si tous ses pions sont dans des moulins)."},
        {"Fin de partie", "Vous gagnez lorsque l'adversaire est réduit à 2 pions ou ne peut plus jouer aucun coup légal. La partie est nulle quand la même position revient pour la troisième fois avec le même joueur au trait et les mêmes pions en main, ou après 50 coups de chaque joueur sans moulin (sans prise)\u00a0; passé 25 coups, le compte s'affiche au-dessus du plateau."},
        {"Clavier", "Flèches\u00a0: déplacent le curseur d'un point au point voisin le long d'une ligne (ou au plus proche dans cette direction). Entrée ou Espace\u00a0: joue au point du curseur comme un clic\u00a0: poser, choisir un pion puis sa destination, ou prendre un pion. Échap\u00a0: lâche le pion choisi. Ctrl+H\u00a0: marque en violet le coup que jouerait le niveau Maître à votre place. Ctrl+N, Ctrl+Z, F1, Alt+Début\u00a0: nouvelle partie, annuler, règles, retour à l'accueil."},
    }};

const Rules morrisEn{
    "Nine Men's Morris Rules",
    {
        {"Goal", "Reduce the opponent to fewer than 3 pieces or leave them with no legal moves."},
        {"Board", "3 concentric squares connected at side midpoints (24 intersection points). Each player starts with 9 pieces (White and Black)."},
        {"Phases", "", {
            {"Phase 1 (Placing)", "Players take turns placing their 9 pieces onto vacant points."},
            {"Phase 2 (Moving)", "Players take turns sliding one piece along a line to an adjacent empty point."},
            {"Phase 3 (Flying)", "When a player is down to 3 pieces, their pieces can 'fly' to any vacant point on the board."},
        }},
        {"Mills & Captures", "Aligning 3 pieces of the same color on a straight line forms a 'mill', allowing you to remove one opponent piece from the board (pieces inside an opponent mill cannot be removed unless all their pieces are in mills)."},
        {"End of the Game", "You win when the opponent is reduced to 2 pieces or cannot make any legal move. The game is drawn when the same position comes back for the third time with the same player to move and the same pieces in hand, or after 50 moves by each player without a mill (no capture); past 25 moves, the count shows above the board."},
        {"Keyboard", "Arrow keys: move the cursor to the next point along a line (or to the nearest point that way). Enter or Space: plays at the cursor as a click does: place, choose a piece and then its destination, or capture. Esc: drops the chosen piece. Ctrl+H: marks in violet the move Master would play for you. Ctrl+N, Ctrl+Z, F1, Alt+Home: new game, undo, rules, back to the home page."},
    }};

const Rules morrisAr{
    "قواعد لعبة الطاحونة (Nine Men's Morris)",
    {
        {"الهدف", "تقليص قطع الخصم إلى أقل من 3 أو تركه دون أي حركة قانونية."},
        {"الرقعة", "3 مربعات متحدة المركز متصلة عند منتصفات أضلاعها (24 نقطة تقاطع). يبدأ كل لاعب بـ 9 قطع (بيضاء وسوداء)."},
        {"المراحل", "", {
            {"المرحلة 1 (الوضع)", "يتناوب اللاعبان على وضع قطعهما التسع على النقاط الشاغرة."},
            {"المرحلة 2 (التحريك)", "يتناوب اللاعبان على تحريك قطعة واحدة على طول خط إلى نقطة مجاورة فارغة."},
            {"المرحلة 3 (الطيران)", "عندما تبقى للاعب 3 قطع فقط، يمكن لقطعه أن «تطير» إلى أي نقطة شاغرة على الرقعة."},
        }},
        {"الطواحين والأسر", "محاذاة 3 قطع من اللون نفسه على خط مستقيم تشكّل «طاحونة»، مما يسمح لك بإزالة قطعة واحدة للخصم من الرقعة (لا يمكن إزالة القطع الموجودة داخل طاحونة للخصم إلا إذا كانت جميع قطعه داخل طواحين)."},
        {"نهاية اللعبة", "تفوز عندما تتقلص قطع الخصم إلى قطعتين أو عندما لا يستطيع القيام بأي حركة قانونية. وتنتهي اللعبة بالتعادل عندما تتكرر الوضعية نفسها للمرة الثالثة والدور للاعب نفسه ومع القطع نفسها في اليد، أو بعد 50 نقلة لكل لاعب دون تشكيل طاحونة (دون أسر)؛ وبعد 25 نقلة يظهر العدّ فوق الرقعة."},
        {"لوحة المفاتيح", "الأسهم: تنقل المؤشر إلى النقطة المجاورة على طول خط (أو إلى أقرب نقطة في ذلك الاتجاه). Enter أو المسافة: يلعب عند المؤشر كما تفعل النقرة: وضع قطعة، أو اختيار قطعة ثم وجهتها، أو أسر قطعة. Esc: يلغي اختيار القطعة. Ctrl+H: يُعلِّم باللون البنفسجي الحركة التي كان مستوى الأستاذ سيلعبها مكانك. Ctrl+N، Ctrl+Z، F1، Alt+Home: لعبة جديدة، تراجع، القواعد، العودة إلى الصفحة الرئيسية."},
    }};

// ---------------------------------------------------------- Dots and Boxes

const Rules dotsAndBoxesFr{
    "Règles de la pipopipette (Dots & Boxes)",
    {
        {"But", "Compléter le plus grand nombre de cases 1x1 pour obtenir le meilleur score de la grille."},
        {"Déroulement", "Les joueurs tracent à tour de rôle un seul trait horizontal ou vertical reliant deux points voisins."},
        {"Fermer une case", "Tracer le quatrième côté d'une case 1x1 vous attribue cette case à votre couleur et rapporte 1 point. Par défaut, le tour passe ensuite au joueur suivant comme d'habitude (aucun tour supplémentaire n'est accordé). Avec l'option «\u00a0Tour supplémentaire pour une case fermée\u00a0» (la règle la plus répandue), le trait qui ferme une ou deux cases vous donne aussi le trait suivant, et la partie se termine quand toutes les cases sont prises. La stratégie tient alors aux chaînes et aux boucles de cases\u00a0: celui qui doit ouvrir la première longue chaîne perd souvent la main, et l'on garde la main en laissant à l'adversaire les deux dernières cases d'une chaîne (ou les quatre dernières d'une boucle). Le bandeau indique la règle en vigueur."},
        {"Victoire", "La partie se termine lorsque toutes les cases ont été prises. Le joueur qui possède le plus de cases gagne\u00a0!"},
        {"Clavier", "Flèches\u00a0: font parcourir les lignes au curseur\u00a0: gauche et droite le long d'une rangée, haut et bas d'une demi-case, en alternant lignes horizontales et verticales. Début et Fin vont aux bouts de la rangée. Entrée ou Espace\u00a0: trace la ligne du curseur si elle est libre. Ctrl+H\u00a0: marque en violet la ligne que tracerait le niveau Maître à votre place. Ctrl+N, Ctrl+Z, F1, Alt+Début\u00a0: nouvelle partie, annuler, règles, retour à l'accueil."},
    }};

const Rules dotsAndBoxesEn{
    "Dots and Boxes Rules",
    {
        {"Goal", "Complete the most 1x1 boxes to earn the highest score on the grid."},
        {"Gameplay", "Players take turns drawing a single horizontal or vertical line connecting two adjacent dots."},
        {"Completing a Box", "Completing the fourth wall of a 1x1 box claims that box with your color and awards 1 point. By default the turn then passes to the next player as usual (no extra turn is granted). With the option \"Extra turn for a completed box\" (the rule most people play), a line that completes one or two boxes gives you the next line too, and the game ends when every box is taken. Strategy then lives in chains and loops of boxes: whoever must open the first long chain usually loses control, and you keep control by leaving your opponent the last two boxes of a chain (or the last four of a loop). The banner shows which rule is in force."},
        {"Victory", "The game ends when all boxes have been claimed. The player with the highest box count wins!"},
        {"Keyboard", "Arrow keys: walk the cursor along the lines: left and right along a row, up and down half a box at a time, horizontal and vertical lines in turn. Home and End go to the ends of the row. Enter or Space: draws the line under the cursor if it is free. Ctrl+H: marks in violet the line Master would draw for you. Ctrl+N, Ctrl+Z, F1, Alt+Home: new game, undo, rules, back to the home page."},
    }};

const Rules dotsAndBoxesAr{
    "قواعد لعبة النقاط والمربعات (La Pipopipette)",
    {
        {"الهدف", "أكمل أكبر عدد من المربعات 1×1 لتحصل على أعلى نتيجة في الشبكة."},
        {"طريقة اللعب", "يتناوب اللاعبان على رسم خط واحد أفقي أو عمودي يصل بين نقطتين متجاورتين."},
        {"إكمال مربع", "إكمال الضلع الرابع لمربع 1×1 يمنحك ذلك المربع بلونك ونقطة واحدة. افتراضيًا، ينتقل الدور بعد ذلك إلى اللاعب التالي كالمعتاد (لا يُمنح دور إضافي). ومع خيار «دور إضافي عند إكمال مربع» (القاعدة الأكثر شيوعًا)، يمنحك الخط الذي يُكمل مربعًا أو مربعين الخطَّ التالي أيضًا، وتنتهي اللعبة عندما تُؤخذ جميع المربعات. وتكمن الاستراتيجية حينها في سلاسل المربعات وحلقاتها: من يُضطر إلى فتح أول سلسلة طويلة يفقد السيطرة غالبًا، وتحافظ على السيطرة بترك آخر مربعين من السلسلة (أو آخر أربعة من الحلقة) لخصمك. ويبيّن الشريط القاعدة المعمول بها."},
        {"الفوز", "تنتهي اللعبة عندما تُحسم جميع المربعات. يفوز اللاعب صاحب أكبر عدد من المربعات!"},
        {"لوحة المفاتيح", "الأسهم: تنقل المؤشر بين الخطوط: يميناً ويساراً على طول الصف، وأعلى وأسفل بمقدار نصف مربع، بالتناوب بين الخطوط الأفقية والعمودية. Home وEnd إلى طرفي الصف. Enter أو المسافة: يرسم الخط الذي تحت المؤشر إن كان حراً. Ctrl+H: يُعلِّم باللون البنفسجي الخط الذي كان مستوى الأستاذ سيرسمه مكانك. Ctrl+N، Ctrl+Z، F1، Alt+Home: لعبة جديدة، تراجع، القواعد، العودة إلى الصفحة الرئيسية."},
    }};

// ------------------------------------------------------------------- About

const About aboutFr{
    "Melvara - Suite de jeux de stratégie",
    "Une suite autonome et complète de jeux de plateau classiques, combinatoires et de stratégie, comprenant\u00a0:",
    {
        {"7 jeux de stratégie complets", "Jeu de dames, Go (Baduk), Puissance 4, Reversi (Othello), Quoridor, Jeu du moulin et La pipopipette."},
        {"Modes et niveaux", "Trois modes (2 joueurs en local, 1 joueur contre l'ordinateur, ordinateur contre 1 joueur), quatre niveaux (Débutant, Intermédiaire, Expert, Maître) et un moteur GTP pour d'autres programmes."},
        {"Annulation des coups", "Historique complet des positions avec annulation illimitée dans tous les jeux."},
        {"Interface multilingue", "Anglais, français et arabe, avec bascule native de la mise en page de droite à gauche (RTL)."},
        {"Design moderne et minimaliste", "Esthétique épurée avec bascule instantanée entre mode sombre et mode clair."},
        {"Version", "Version %1, sous licence GPL-3.0-or-later."},
    }};

const About aboutEn{
    "Melvara - Strategy Board Games Suite",
    "A comprehensive standalone suite of classic combinatorial and strategy board games featuring:",
    {
        {"7 Complete Strategy Games", "Checkers, Go (Baduk), Connect Four, Reversi (Othello), Quoridor, Nine Men's Morris, and Dots & Boxes."},
        {"Modes and Levels", "Three modes (2 Players on one machine, 1 Player vs Computer, Computer vs 1 Player), four levels (Easy, Medium, Expert, Master) and a GTP engine for other programs."},
        {"Move Undo", "Full snapshot history with unlimited undo across all games."},
        {"Multilingual Interface", "English, French, and Arabic with native Right-to-Left (RTL) layout switching."},
        {"Minimalist Modern Design", "Clean aesthetic with instantaneous Dark Mode and Light Mode switching."},
        {"Version", "Version %1, licensed under GPL-3.0-or-later."},
    }};

const About aboutAr{
    "ميلفارا - منصة ألعاب الذكاء والاستراتيجية",
    "مجموعة شاملة ومستقلة من ألعاب الطاولة الكلاسيكية التوافقية والاستراتيجية، تتضمن:",
    {
        {"7 ألعاب استراتيجية كاملة", "الدامة، الغو (بادوك)، أربعة على التوالي، ريفيرسي (عطيل)، كوريدور، الطاحونة (الموريس)، والنقاط والمربعات."},
        {"الأنماط والمستويات", "ثلاثة أنماط (لاعبان على الجهاز نفسه، لاعب واحد ضد الحاسوب، الحاسوب ضد لاعب واحد)، وأربعة مستويات (سهل، متوسط، خبير، أستاذ)، ومحرك GTP للبرامج الأخرى."},
        {"التراجع عن الحركات", "سجل كامل للمواضع مع تراجع غير محدود في جميع الألعاب."},
        {"واجهة متعددة اللغات", "الإنجليزية والفرنسية والعربية مع تبديل أصلي لاتجاه العرض من اليمين إلى اليسار (RTL)."},
        {"تصميم عصري بسيط", "مظهر أنيق مع تبديل فوري بين الوضع الداكن والوضع الفاتح."},
        {"الإصدار", "الإصدار %1، بترخيص GPL-3.0-or-later."},
    }};

} // namespace

QString LanguageManager::checkersRulesHtml() const
{
    return rulesHtml(current, pick(current, checkersFr, checkersEn, checkersAr));
}

QString LanguageManager::goRulesHtml() const
{
    return rulesHtml(current, pick(current, goFr, goEn, goAr));
}

QString LanguageManager::connectFourRulesHtml() const
{
    return rulesHtml(current, pick(current, connectFourFr, connectFourEn, connectFourAr));
}

QString LanguageManager::reversiRulesHtml() const
{
    return rulesHtml(current, pick(current, reversiFr, reversiEn, reversiAr));
}

QString LanguageManager::quoridorRulesHtml() const
{
    return rulesHtml(current, pick(current, quoridorFr, quoridorEn, quoridorAr));
}

QString LanguageManager::morrisRulesHtml() const
{
    return rulesHtml(current, pick(current, morrisFr, morrisEn, morrisAr));
}

QString LanguageManager::dotsAndBoxesRulesHtml() const
{
    return rulesHtml(current, pick(current, dotsAndBoxesFr, dotsAndBoxesEn, dotsAndBoxesAr));
}

QString LanguageManager::aboutHtml() const
{
    // The version is the project's own, given by the build.
    return aboutHtmlFor(current, pick(current, aboutFr, aboutEn, aboutAr))
        .arg(QStringLiteral(MELVARA_VERSION));
}

} // namespace Melvara
