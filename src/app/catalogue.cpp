/*
 * Fills the language manager's catalogue with the fixed wording of the interface, one add call per
 * text. Each call gives a key, then the French, English and Arabic wording in that order. All four
 * arguments are strings, so the compiler can't notice two languages being swapped, and a missing
 * comma silently joins two neighbouring literals into one. Texts that need a name or a number
 * carry markers such as %1 in the style of Qt's QString::arg, and the three wordings of an entry
 * must keep the same set. The calls don't depend on each other; they are grouped by game and
 * screen for the reader.
 */
#include "app/languagemanager.h"

namespace Melvara {

// Every short interface text: French, English, Arabic.
void LanguageManager::fillCatalogue()
{
    // The accented and Arabic letters are written directly in the literals, so the file has to
    // stay in UTF-8. Saving it in another encoding would damage these texts without touching the
    // keys, which are plain ASCII.
    add("app_title", "Melvara - Jeux de stratégie", "Melvara - Board Games",
        "ميلفارا - ألعاب الذكاء الاستراتيجي");
    add("choose_game", "Choisissez votre jeu", "Choose Your Game", "اختر لعبتك");
    add("choose_game_subtitle", "Des jeux de plateau intemporels, dans une version moderne",
        "Timeless board games in a modern build", "ألعاب لوحية خالدة في حلة عصرية");

    add("game_checkers", "Jeu de dames", "Checkers", "لعبة الدامة");
    // The board size is part of the sentence, not a marker. A change of board would have to be
    // made by hand in all three wordings, and the same holds for the sizes and piece counts in the
    // other descriptions.
    add("game_checkers_desc",
        "Jeu classique sur damier 8x8 avec pions, dames et rafles stratégiques.",
        "Classic 8x8 draughts with men, kings and capturing jumps.",
        "لعبة الدامة الكلاسيكية على رقعة 8x8 بالبيادق والملوك والقفزات الآسرة.");
    add("game_go", "Jeu de go", "Go Game (Baduk)", "لعبة الغو (بادوك)");
    add("game_go_desc",
        "Le plus ancien jeu de stratégie au monde\u00a0: encerclement de territoires et captures de pierres sur goban 9x9.",
        "The world's oldest strategy game: territory control and stone captures on a 9x9 goban.",
        "أقدم لعبة استراتيجية في العالم: السيطرة على المناطق وأسر الأحجار على رقعة غوبان 9x9.");
    add("game_connectfour", "Puissance 4", "Connect Four", "أربعة على التوالي");
    add("game_connectfour_desc",
        "Alignez 4 jetons de votre couleur horizontalement, verticalement ou en diagonale sur la grille verticale 7x6.",
        "Align 4 tokens of your color horizontally, vertically, or diagonally on the 7x6 vertical grid.",
        "صُفّ 4 قطع من لونك أفقيًا أو عموديًا أو قطريًا على الشبكة العمودية 7x6.");
    add("game_reversi", "Reversi (Othello)", "Reversi (Othello)", "ريفيرسي (عطيل)");
    add("game_reversi_desc",
        "Encadrez les pions adverses pour les retourner à votre couleur sur plateau 8x8. Une minute pour apprendre, une vie pour maîtriser\u00a0!",
        "Trap and flip opponent discs to your color on an 8x8 board. A minute to learn, a lifetime to master!",
        "حاصر أقراص خصمك واقلبها إلى لونك على رقعة 8x8. دقيقة لتتعلمها، وعمر كامل لتتقنها!");
    add("game_quoridor", "Quoridor", "Quoridor", "كوريدور");
    add("game_quoridor_desc",
        "Frayez-vous un chemin vers le bord opposé tout en érigeant des barrières en bois pour bloquer votre rival.",
        "Navigate your pawn to the opposite edge while placing wooden walls to hinder your opponent.",
        "قُد بيدقك إلى الحافة المقابلة وأنت تضع حواجز خشبية لتعرقل خصمك.");
    add("game_morris", "Jeu du moulin", "Nine Men's Morris", "لعبة الطاحونة (الموريس)");
    // The English wording explains "mill" in passing because later Morris texts, such as
    // morris_remove and reason_morris_no_progress, use the word without defining it.
    add("game_morris_desc",
        "Placez et déplacez vos 9 pions sur 3 carrés concentriques. Formez un alignement de 3 pour capturer une pièce adverse.",
        "Place and slide 9 pieces on 3 concentric squares. Form a row of 3 (a mill) to capture an opponent's piece.",
        "ضع قطعك التسع وحرّكها على 3 مربعات متداخلة. كوّن صفًا من 3 (طاحونة) لتأسر قطعة من قطع خصمك.");
    add("game_dotsandboxes", "La pipopipette", "Dots and Boxes", "النقاط والمربعات");
    // A closed box scores a point; the turn passes all the same, so no bonus turn is promised.
    add("game_dotsandboxes_desc",
        "Tracez des lignes pour relier les points. Chaque carré de 1x1 complété vous rapporte 1 point.",
        "Connect adjacent dots with lines. Completing a 1x1 box awards 1 point.",
        "صِل النقاط المتجاورة بخطوط. كل مربع 1x1 تكمله يمنحك نقطة واحدة.");

    add("play", "Jouer", "Play", "العب");
    add("home_more_below", "Encore des jeux plus bas", "More games below", "مزيد من الألعاب في الأسفل");
    add("main_menu", "Menu principal", "Main Menu", "القائمة الرئيسية");
    add("back_to_menu", "Retour au menu", "Back to Menu", "العودة إلى القائمة");
    add("new_game", "Nouvelle partie", "New Game", "لعبة جديدة");
    add("undo", "Annuler le coup", "Undo Move", "تراجع عن النقلة");
    add("pass_turn", "Passer son tour", "Pass Turn", "تخطي الدور");
    add("rules", "Règles du jeu", "Game Rules", "قواعد اللعبة");
    add("about", "À propos", "About", "حول البرنامج");
    add("quit", "Quitter", "Quit", "خروج");

    add("mode", "Mode de jeu", "Game Mode", "نمط اللعب");
    add("mode_2p", "2 joueurs (local)", "2 Players (Local)", "لاعبان (محلي)");
    add("mode_ai", "1 joueur vs ordinateur", "1 Player vs Computer", "لاعب واحد ضد الحاسوب");
    // Differs from mode_ai only in the order of the two sides: here the computer is named first.
    // The order carries the meaning, so a translation mustn't turn it round.
    add("mode_ai_first", "Ordinateur vs 1 joueur", "Computer vs 1 Player", "الحاسوب ضد لاعب واحد");
    add("difficulty", "Niveau", "Difficulty", "المستوى");
    add("easy", "Débutant", "Easy", "سهل");
    add("medium", "Intermédiaire", "Medium", "متوسط");
    // The key says hard, but French and English both show "Expert". Searching the sources for the
    // word seen on screen therefore won't lead to a key of that name.
    add("hard", "Expert", "Expert", "خبير");
    add("master", "Maître", "Master", "أستاذ");
    // Tells the person what to do as well as what happened, since the game can't go on by itself
    // when it is the computer's turn and it has no move to play.
    add("computer_no_move", "L'ordinateur ne trouve aucun coup\u00a0: commencez une nouvelle partie",
        "The computer found no move: start a new game", "لم يجد الحاسوب أي نقلة: ابدأ لعبة جديدة");
    // Against the computer the banner speaks to the person, naming their side.
    add("you_play_your_turn", "Vous jouez %1\u00a0: à vous", "You play %1: your turn",
        "أنت تلعب ب%1: دورك");
    // %1 takes a side's name inside brackets. With the_black it reads "The computer (Black) is
    // thinking…" in English and "L'ordinateur (les Noirs) réfléchit…" in French.
    add("computer_side_thinking", "L'ordinateur (%1) réfléchit…", "The computer (%1) is thinking…",
        "الحاسوب (%1) يفكّر…");
    // The the_ entries are names for use inside a sentence, so the French has a small letter and
    // its article: "Vous jouez les Blancs". The entries white and black further down are bare
    // labels, "Blancs" and "Noirs", and would read wrongly there. The Arabic names begin with
    // their article, which lets the one-letter preposition before %1 in you_play_your_turn attach
    // directly to them.
    add("the_white", "les Blancs", "White", "الأبيض");
    add("the_black", "les Noirs", "Black", "الأسود");
    add("the_red", "les Rouges", "Red", "الأحمر");
    add("the_yellow", "les Jaunes", "Yellow", "الأصفر");
    add("the_blue", "les Bleus", "Blue", "الأزرق");
    // The end of a game, in the strip beside the board.
    add("result_you_won", "Vous avez gagné\u00a0!", "You won!", "لقد فزت!");
    // Speaks to the person, so it suits only a game against the computer. With two people at the
    // board, texts that name the winner, such as white_won, are the ones that make sense.
    add("result_you_lost", "Vous avez perdu", "You lost", "لقد خسرت");
    add("result_draw", "Match nul", "Draw", "تعادل");
    add("swap_sides", "Changer de camp", "Swap sides", "تبديل الجانب");
    // The tip says that a new game starts because the button's short label, "Swap sides", could be
    // taken to mean swapping in the middle of the current one.
    add("swap_sides_tip", "Nouvelle partie en jouant l'autre camp",
        "A new game playing the other side", "مباراة جديدة باللعب في الجانب الآخر");
    // Nothing here but markers and a dash, so there is nothing to translate and the three wordings
    // are equal. Entries such as reason_more_discs leave room for a score of this kind after their
    // colon.
    add("score_pair", "%1 %2 – %3 %4", "%1 %2 – %3 %4", "%1 %2 – %3 %4");
    add("reason_four_in_row", "Quatre jetons alignés", "Four in a row", "أربع قطع على خط واحد");
    add("reason_grid_full", "Grille pleine sans alignement", "The grid is full, with no four in a row",
        "امتلأت الشبكة دون أربع على خط واحد");
    // The reasons that concern a beaten side say "the loser" and not a colour. One entry thus
    // serves whichever side lost, and the winner has to be shown by another text beside it.
    add("reason_no_pieces", "Plus aucune pièce au perdant", "The loser has no pieces left",
        "لم تبقَ للخاسر أي قطعة");
    add("reason_few_pieces", "Moins de trois pièces au perdant", "The loser has fewer than three pieces",
        "بقيت للخاسر أقل من ثلاث قطع");
    add("reason_no_move", "Plus aucun coup possible pour le perdant", "The loser has no move left",
        "لم تبقَ للخاسر أي نقلة ممكنة");
    add("reason_far_row", "Rangée opposée atteinte", "The far row reached", "بلوغ الصف المقابل");
    add("reason_more_discs", "Plus de pions\u00a0: %1", "More discs: %1", "أقراص أكثر: %1");
    add("reason_more_boxes", "Plus de carrés\u00a0: %1", "More boxes: %1", "مربعات أكثر: %1");
    add("reason_equal", "Égalité\u00a0: %1", "Level: %1", "تساوٍ: %1");
    add("reason_repetition", "Même position trois fois", "Threefold repetition",
        "تكرار الوضعية ثلاث مرات");
    // The number of moves comes in as %1, so the limit isn't fixed in the wording. The sentence
    // does fix what counts as progress: a capture or a man's move. A king's move without a capture
    // is not progress, and a change to that rule would need new wording here.
    add("reason_checkers_no_progress", "%1 coups sans prise ni déplacement de pion",
        "%1 moves without a capture or a man's move", "%1 نقلة دون أسر أو تحريك بيدق");
    add("reason_morris_no_progress", "%1 coups sans moulin", "%1 moves without a mill",
        "%1 نقلة دون طاحونة");
    add("mode_change_title", "Changer de mode", "Change mode", "تغيير النمط");
    add("mode_change_question",
        "Une partie est en cours. Commencer une nouvelle partie dans ce mode\u00a0?",
        "A game is in progress. Start a new game in this mode?",
        "هناك مباراة جارية. هل تبدأ مباراة جديدة بهذا النمط؟");
    // The two answers name their outcome instead of saying yes and no, so they can be understood
    // without rereading the question. They have to stay in step with mode_change_question: "yes"
    // abandons the game in progress, "no" keeps it.
    add("mode_change_yes", "Nouvelle partie", "New game", "مباراة جديدة");
    add("mode_change_no", "Continuer la partie", "Keep playing", "متابعة المباراة");
    add("language", "Langue", "Language", "اللغة");
    add("theme_dark", "Mode sombre", "Dark Mode", "الوضع الداكن");
    add("theme_light", "Mode clair", "Light Mode", "الوضع الفاتح");

    add("white_turn", "Au tour des Blancs", "White's turn", "دور الأبيض");
    add("black_turn", "Au tour des Noirs", "Black's turn", "دور الأسود");
    add("white_won", "Victoire des Blancs\u00a0!", "White wins!", "فاز الأبيض!");
    add("black_won", "Victoire des Noirs\u00a0!", "Black wins!", "فاز الأسود!");
    // An announcement with an exclamation mark, unlike result_draw, which is the plain wording for
    // the strip beside the board. The two are separate keys so that either can change alone.
    add("draw", "Match nul\u00a0!", "Draw game!", "تعادل!");
    // The count that warns of a draw for want of progress.
    add("no_progress", "Coups sans progrès\u00a0: %1/%2", "Moves without progress: %1/%2",
        "نقلات بلا تقدم: %1/%2");
    // Bare colour names, usable as labels before a number: with captures, score_line gives
    // "Captures: Black 3 | White 1". The French is plural because it names a side, whereas red,
    // yellow and blue below are singular.
    add("white", "Blancs", "White", "الأبيض");
    add("black", "Noirs", "Black", "الأسود");
    add("captures", "Prises", "Captures", "الأسرى");
    add("score", "Score", "Score", "النتيجة");
    add("territory", "Territoire", "Territory", "المنطقة");
    add("board_size", "Taille du plateau", "Board Size", "حجم الرقعة");

    add("red_turn", "Au tour des Rouges", "Red's turn", "دور الأحمر");
    add("yellow_turn", "Au tour des Jaunes", "Yellow's turn", "دور الأصفر");
    add("red_won", "Victoire des Rouges\u00a0!", "Red wins!", "فاز الأحمر!");
    add("yellow_won", "Victoire des Jaunes\u00a0!", "Yellow wins!", "فاز الأصفر!");
    add("red", "Rouge", "Red", "الأحمر");
    add("yellow", "Jaune", "Yellow", "الأصفر");

    // Quoridor's players go by their pawns' colours, the number after.
    add("p1_turn", "Au tour des Rouges (joueur 1)", "Red's turn (player 1)",
        "دور الأحمر (اللاعب 1)");
    add("p2_turn", "Au tour des Bleus (joueur 2)", "Blue's turn (player 2)",
        "دور الأزرق (اللاعب 2)");
    add("p1_won", "Victoire des Rouges (joueur 1)\u00a0!", "Red (player 1) wins!",
        "فاز الأحمر (اللاعب 1)!");
    add("p2_won", "Victoire des Bleus (joueur 2)\u00a0!", "Blue (player 2) wins!",
        "فاز الأزرق (اللاعب 2)!");
    // Worded as a heading without a colon, so that it fits %1 of quoridor_walls_line, which adds
    // its own: "Walls left: Red 7 | Blue 5".
    add("walls_left", "Barrières restantes", "Walls left", "الحواجز المتبقية");
    add("mode_move", "Mode déplacement", "Move Mode", "وضع التحريك");
    add("mode_wall", "Mode barrière", "Wall Mode", "وضع الحواجز");
    // Names the actual inputs, right click and Space. If the board's controls change, this text
    // has to change in all three languages, as do the *_board_tip entries that list keys.
    add("rotate_wall", "Tourner la barrière (clic droit / Espace)",
        "Rotate Wall (Right Click / Space)", "تدوير الحاجز (نقرة يمنى / مسافة)");

    // Only this phase has a marker, since the number of pieces still to place falls with each
    // placement: "Phase 1: Placing pieces (5 left)".
    add("morris_phase_place", "Phase 1\u00a0: Pose des pions (%1 restants)",
        "Phase 1: Placing pieces (%1 left)", "المرحلة 1: وضع القطع (%1 متبقية)");
    add("morris_phase_move", "Phase 2\u00a0: Déplacement des pions", "Phase 2: Moving pieces",
        "المرحلة 2: تحريك القطع");
    // The 3 can be written out because it can't vary: flying starts at three pieces, and a side
    // with fewer has already lost, as reason_few_pieces says.
    add("morris_phase_fly", "Phase 3\u00a0: Vol libre (3 pions restants)",
        "Phase 3: Flying (3 pieces left)", "المرحلة 3: الطيران الحر (3 قطع متبقية)");
    add("morris_remove", "Moulin formé\u00a0! Cliquez sur un pion adverse à retirer",
        "Mill formed! Click an opponent piece to capture",
        "طاحونة مكتملة! انقر على قطعة الخصم لأسرها");

    add("blue_turn", "Au tour des Bleus", "Blue's turn", "دور الأزرق");
    add("blue_won", "Victoire des Bleus\u00a0!", "Blue wins!", "فاز الأزرق!");
    add("blue", "Bleu", "Blue", "الأزرق");
    add("boxes", "Cases fermées", "Boxes closed", "المربعات المغلقة");
    // Promises another turn, so it is true only under the rule that dab_extra_turn names. Without
    // that rule a closed box scores its point and the turn passes.
    add("bonus_turn", "Case fermée\u00a0! Vous rejouez\u00a0!", "Box closed! Bonus turn!",
        "أُغلق مربع! دور إضافي!");

    // Checkers: keyboard, hints, marks
    add("checkers_cursor", "Rangée %1, colonne %2\u00a0: %3", "Row %1, column %2: %3",
        "الصف %1، العمود %2: %3");
    // "Empty" has an entry for each game, because the word must agree with the noun it describes.
    // Arabic has the masculine form here and the feminine in reversi_empty and morris_pt_empty, so
    // merging the keys would break the grammar.
    add("checkers_empty", "case vide", "empty", "فارغ");
    add("checkers_white_man", "pion blanc", "white man", "بيدق أبيض");
    add("checkers_white_king", "dame blanche", "white king", "ملك أبيض");
    add("checkers_black_man", "pion noir", "black man", "بيدق أسود");
    add("checkers_black_king", "dame noire", "black king", "ملك أسود");
    // The suffixes begin with their own comma and space, so they are added directly to a finished
    // phrase: "white man" becomes "white man, selected". The Arabic uses the Arabic comma, which
    // is why the separator belongs to the text and not to the code that joins the parts.
    add("checkers_selected_suffix", ", sélectionné", ", selected", "، محدَّد");
    add("checkers_target_suffix", ", case d'arrivée possible", ", possible landing square",
        "، مربع وصول ممكن");
    // Five markers: the piece or side, then row and column of the start, then row and column of
    // the landing square. For example, "white man: from row 6, column 1 to row 5, column 2". Rows
    // come before columns in both pairs, and swapped arguments would still give a believable
    // sentence.
    add("checkers_move_said", "%1\u00a0: de la rangée %2, colonne %3 à la rangée %4, colonne %5",
        "%1: from row %2, column %3 to row %4, column %5",
        "%1: من الصف %2، العمود %3 إلى الصف %4، العمود %5");
    // Also starts with a comma, so it can follow checkers_move_said when something was taken. The
    // French "prise(s)" covers one and several without a second entry.
    add("checkers_captures_said", ", %1 prise(s)", ", %1 captured", "، أُسرت %1");
    add("checkers_must_capture", "Prise obligatoire\u00a0: les pièces marquées doivent prendre",
        "Capturing is compulsory: the marked pieces must take",
        "الأسر إلزامي: على القطع المعلَّمة أن تأسر");
    add("checkers_hint", "Conseil\u00a0: %1", "Hint: %1", "تلميح: %1");
    add("checkers_board_tip",
        "Cliquez une pièce puis sa case d'arrivée, ou flèches et Entrée\u00a0; Ctrl+H\u00a0: un conseil",
        "Click a piece, then its landing square, or use the arrows and Enter; Ctrl+H: a hint",
        "انقر قطعة ثم مربع وصولها، أو استخدم الأسهم وEnter؛ Ctrl+H: تلميح");

    // Reversi: keyboard, hints, passes
    add("reversi_cursor", "%1%2\u00a0: %3", "%1%2: %3", "الخانة %1%2: %3");
    // The Arabic is feminine to agree with the word for "square" that the Arabic reversi_cursor
    // puts before the coordinates. French and English have no such word there.
    add("reversi_empty", "vide", "empty", "فارغة");
    add("reversi_black_disc", "pion noir", "black disc", "قرص أسود");
    add("reversi_white_disc", "pion blanc", "white disc", "قرص أبيض");
    add("reversi_legal_suffix", ", coup possible", ", legal", "، حركة ممكنة");
    // The French verb is singular, "joue", so the name put in %1 should be singular too, as "Noir"
    // is in reversi_black_passes. %2 is the square and %3 the number of discs turned: "Black plays
    // d3, 1 flipped".
    add("reversi_move_said", "%1 joue %2, %3 pion(s) retourné(s)", "%1 plays %2, %3 flipped",
        "%1 يلعب %2، قُلب %3");
    add("reversi_black_passes", "Noir passe", "Black passes", "الأسود يمرّر دوره");
    add("reversi_white_passes", "Blanc passe", "White passes", "الأبيض يمرّر دوره");
    add("reversi_hint", "Conseil\u00a0: %1", "Hint: %1", "تلميح: %1");
    add("reversi_board_tip", "Cliquez une case, ou flèches et Entrée\u00a0; Ctrl+H\u00a0: un conseil",
        "Click a square, or use the arrows and Enter; Ctrl+H: a hint",
        "انقر مربعًا، أو استخدم الأسهم وEnter؛ Ctrl+H: تلميح");

    // Dots and Boxes: keyboard, hints, marks
    add("dab_line_h", "ligne horizontale de la rangée %1 entre les points %2 et %3",
        "horizontal line between row %1 dots %2 and %3",
        "الخط الأفقي في الصف %1 بين النقطتين %2 و%3");
    // The mirror of dab_line_h: %1 is now the column, and %2 and %3 are the dots at the line's two
    // ends counted down it. With 2, 3 and 4 it reads "vertical line between column 2 dots 3 and
    // 4".
    add("dab_line_v", "ligne verticale de la colonne %1 entre les points %2 et %3",
        "vertical line between column %1 dots %2 and %3",
        "الخط العمودي في العمود %1 بين النقطتين %2 و%3");
    // These states describe a line, so the French is feminine like "ligne" and the Arabic
    // masculine like its word for line. They can't be borrowed for other games' pieces or squares.
    add("dab_line_drawn", "tracée", "drawn", "مرسوم");
    add("dab_line_free", "non tracée", "not drawn", "غير مرسوم");
    add("dab_line_hint", "conseillée", "suggested", "مقترح");
    add("dab_hint", "Conseil\u00a0: %1", "Hint: %1", "تلميح: %1");
    add("dab_extra_turn", "Tour supplémentaire pour une case fermée", "Extra turn for a completed box",
        "دور إضافي عند إكمال مربع");
    // The tip spells out the rule in full, because the label in dab_extra_turn has to stay short.
    add("dab_extra_turn_tip", "Qui ferme une case trace aussi la ligne suivante",
        "Whoever completes a box draws the next line too", "من يُكمل مربعًا يرسم الخط التالي أيضًا");
    add("dab_rule_change_title", "Changer de règle", "Change the rule", "تغيير القاعدة");
    // Says that the current game will be lost, as the rule decides who moves next and so can't be
    // switched fairly halfway through a game.
    add("dab_rule_change_question", "Changer la règle\u00a0? La partie en cours sera perdue.",
        "Change the rule? The game under way will be lost.", "هل تغيّر القاعدة؟ ستضيع المباراة الجارية.");
    add("dab_board_tip",
        "Flèches\u00a0: parcourir les lignes · Entrée ou Espace\u00a0: tracer la ligne · Ctrl+H\u00a0: conseil",
        "Arrow keys: walk the lines · Enter or Space: draw the line · Ctrl+H: hint",
        "الأسهم: التنقل بين الخطوط · Enter أو المسافة: رسم الخط · Ctrl+H: تلميح");

    // Nine Men's Morris: keyboard, hints, marks
    add("morris_sq_outer", "carré extérieur", "outer square", "المربع الخارجي");
    // The square and the position on it are separate texts. Three squares and eight positions name
    // all 24 points of the board with eleven entries, such as "middle square" with "top-left
    // corner".
    add("morris_sq_middle", "carré du milieu", "middle square", "المربع الأوسط");
    add("morris_sq_inner", "carré intérieur", "inner square", "المربع الداخلي");
    // The digit in the key is the position's index on its square. The indices run clockwise from
    // the top-left corner, so even numbers are corners and odd numbers are midpoints: 2 is top
    // right, 3 the middle of the right side. Reordering the texts without the board's own
    // numbering would make the spoken positions wrong while everything still compiles.
    add("morris_pos_0", "coin supérieur gauche", "top-left corner", "الزاوية العلوية اليسرى");
    add("morris_pos_1", "milieu du côté haut", "middle of the top side", "منتصف الضلع العلوي");
    add("morris_pos_2", "coin supérieur droit", "top-right corner", "الزاوية العلوية اليمنى");
    add("morris_pos_3", "milieu du côté droit", "middle of the right side", "منتصف الضلع الأيمن");
    add("morris_pos_4", "coin inférieur droit", "bottom-right corner", "الزاوية السفلية اليمنى");
    add("morris_pos_5", "milieu du côté bas", "middle of the bottom side", "منتصف الضلع السفلي");
    add("morris_pos_6", "coin inférieur gauche", "bottom-left corner", "الزاوية السفلية اليسرى");
    add("morris_pos_7", "milieu du côté gauche", "middle of the left side", "منتصف الضلع الأيسر");
    add("morris_pt_white", "pion blanc", "white piece", "قطعة بيضاء");
    add("morris_pt_black", "pion noir", "black piece", "قطعة سوداء");
    add("morris_pt_empty", "vide", "empty", "فارغة");
    // The entries from here to morris_pt_hint are remarks on a point, not its content. They can go
    // with white, black or empty, as in "empty" and "legal", or "black piece" and "can be
    // captured".
    add("morris_pt_legal", "jouable", "legal", "مسموح");
    add("morris_pt_capturable", "peut être pris", "can be captured", "يمكن أسرها");
    add("morris_pt_selected", "sélectionné", "selected", "محددة");
    add("morris_pt_hint", "conseillé", "suggested", "مقترح");
    add("morris_say_place", "%1 pose un pion\u00a0: %2", "%1 places a piece: %2", "%1 يضع قطعة: %2");
    // Moving needs two points, from %2 to %3, where placing and capturing need one. Both points
    // can be long phrases, so the sentence joins them with "from" and "to" and not with a dash.
    add("morris_say_move", "%1 déplace un pion de %2 vers %3", "%1 moves a piece from %2 to %3",
        "%1 ينقل قطعة من %2 إلى %3");
    add("morris_say_capture", "%1 prend le pion\u00a0: %2", "%1 captures the piece: %2",
        "%1 يأسر القطعة: %2");
    add("morris_hint", "Conseil\u00a0: %1", "Hint: %1", "تلميح: %1");
    add("morris_board_tip",
        "Flèches\u00a0: aller de point en point · Entrée ou Espace\u00a0: jouer · Échap\u00a0: lâcher le pion choisi · Ctrl+H\u00a0: conseil",
        "Arrow keys: go from point to point · Enter or Space: play · Esc: drop the chosen piece · Ctrl+H: hint",
        "الأسهم: التنقل بين النقاط · Enter أو المسافة: اللعب · Esc: إلغاء اختيار القطعة · Ctrl+H: تلميح");

    // Quoridor: banner, keyboard, screen reader, hints
    add("quoridor_walls_line", "%1\u00a0: Rouges %2 | Bleus %3", "%1: Red %2 | Blue %3",
        "%1: الأحمر %2 | الأزرق %3");
    add("quoridor_p1_passes", "Les Rouges (joueur 1) passent", "Red (player 1) passes",
        "الأحمر (اللاعب 1) يتخطى دوره");
    add("quoridor_p2_passes", "Les Bleus (joueur 2) passent", "Blue (player 2) passes",
        "الأزرق (اللاعب 2) يتخطى دوره");
    add("quoridor_player1", "Rouge (joueur 1)", "Red (player 1)", "الأحمر (اللاعب 1)");
    add("quoridor_player2", "Bleu (joueur 2)", "Blue (player 2)", "الأزرق (اللاعب 2)");
    // Joins a place and its state: "row 5, column 3: empty, legal move". The Arabic joins them
    // with a comma where the other two use a colon, so the separator must come from here.
    add("quoridor_item_state", "%1\u00a0: %2", "%1: %2", "%1، %2");
    add("quoridor_cell", "rangée %1, colonne %2", "row %1, column %2", "الصف %1، العمود %2");
    add("quoridor_cell_empty", "vide", "empty", "فارغ");
    add("quoridor_cell_target", "vide, déplacement possible", "empty, legal move",
        "فارغ، حركة ممكنة");
    add("quoridor_pawn1", "pion rouge (joueur 1)", "red pawn (player 1)", "بيدق الأحمر (اللاعب 1)");
    add("quoridor_pawn2", "pion bleu (joueur 2)", "blue pawn (player 2)", "بيدق الأزرق (اللاعب 2)");
    // A wall lies between two rows and runs along two columns, hence four numbers: "horizontal
    // wall between rows 4 and 5, columns 2 and 3". quoridor_wall_v has the roles reversed, with
    // columns in %1 and %2 and rows in %3 and %4, so the arguments can't be passed in the same
    // order for both.
    add("quoridor_wall_h", "barrière horizontale entre les rangées %1 et %2, colonnes %3 et %4",
        "horizontal wall between rows %1 and %2, columns %3 and %4",
        "حاجز أفقي بين الصفين %1 و%2، في العمودين %3 و%4");
    add("quoridor_wall_v", "barrière verticale entre les colonnes %1 et %2, rangées %3 et %4",
        "vertical wall between columns %1 and %2, rows %3 and %4",
        "حاجز عمودي بين العمودين %1 و%2، في الصفين %3 و%4");
    // Three states for a wall's place: free, forbidden, or already taken by a wall. The last two
    // both mean that nothing can be placed, but they are kept apart so that a listener knows
    // whether a wall stands there.
    add("quoridor_wall_free", "pose possible", "can be placed", "يمكن وضعه");
    add("quoridor_wall_blocked", "pose impossible", "cannot be placed", "لا يمكن وضعه");
    add("quoridor_wall_placed", "barrière déjà posée", "wall already placed", "الحاجز موضوع بالفعل");
    add("quoridor_moved", "%1 va en rangée %2, colonne %3", "%1 moves to row %2, column %3",
        "%1 ينتقل إلى الصف %2، العمود %3");
    // The article is part of the sentence, so %2 must be a noun phrase without one, as
    // quoridor_wall_h and quoridor_wall_v are. The French "une" agrees with "barrière", giving
    // "Rouge (joueur 1) pose une barrière horizontale…".
    add("quoridor_walled", "%1 pose une %2", "%1 places a %2", "%1 يضع %2");
    add("quoridor_hint_said", "Conseil\u00a0: %1", "Hint: %1", "تلميح: %1");
    // A separate entry, because quoridor_hint_said with nothing for %1 would end at its colon.
    add("quoridor_hint_none", "Conseil\u00a0: aucun coup possible", "Hint: no move is possible",
        "تلميح: لا توجد حركة ممكنة");
    add("quoridor_board_tip",
        "Ctrl+H\u00a0: un conseil. Flèches et Entrée\u00a0: jouer au clavier\u00a0; M et W\u00a0: pion ou barrière",
        "Ctrl+H: a hint. Arrows and Enter: play from the keyboard; M and W: pawn or wall",
        "Ctrl+H: تلميح. الأسهم وEnter: اللعب بلوحة المفاتيح؛ M وW: البيدق أو الحاجز");

    // Window and home page
    add("theme_to_light", "Passer au mode clair", "Switch to light mode",
        "التبديل إلى الوضع الفاتح");
    add("theme_to_dark", "Passer au mode sombre", "Switch to dark mode",
        "التبديل إلى الوضع الداكن");
    // The French puts a colon before the game's name. Without it, the name would need "à", "au" or
    // "à la" depending on the game, and a marker can't supply that.
    add("play_game", "Jouer\u00a0: %1", "Play %1", "العب %1");

    // Go: keyboard, passes, hints
    add("go_point_black", "%1\u00a0: pierre noire", "%1: black stone", "%1: حجر أسود");
    add("go_point_white", "%1\u00a0: pierre blanche", "%1: white stone", "%1: حجر أبيض");
    add("go_point_legal", "%1\u00a0: vide, jouable", "%1: empty, legal", "%1: فارغة، يجوز اللعب فيها");
    // Says only that the point is closed to play. The reason, suicide or ko, has its own texts in
    // go_illegal_suicide and go_illegal_ko.
    add("go_point_illegal", "%1\u00a0: vide, interdit", "%1: empty, not allowed",
        "%1: فارغة، لا يجوز اللعب فيها");
    // One entry per colour instead of a marker for the name, so each French sentence has its
    // article and a plural verb that agrees: "Les Noirs jouent". %1 is the point played.
    add("go_black_plays", "Les Noirs jouent %1", "Black plays %1", "الأسود يلعب %1");
    add("go_white_plays", "Les Blancs jouent %1", "White plays %1", "الأبيض يلعب %1");
    add("go_black_passes", "Les Noirs passent", "Black passes", "الأسود يمرّر دوره");
    add("go_white_passes", "Les Blancs passent", "White passes", "الأبيض يمرّر دوره");
    add("go_hint", "Conseil\u00a0: %1", "Hint: %1", "تلميح: %1");
    // A pass has no point to put in go_hint, so this advice needs a sentence of its own.
    add("go_hint_pass", "Conseil\u00a0: passez", "Hint: pass", "تلميح: مرّر دورك");
    // The Arabic holds an invisible right-to-left mark just before Ctrl+H. Without it, "Enter.
    // Ctrl+H" would form a single left-to-right run, and the two would appear in the wrong order
    // within the Arabic line. Take care not to lose it when retyping or pasting the text;
    // c4_board_tip has one too.
    add("go_board_tip", "Cliquez sur une intersection, ou flèches puis Entrée. Ctrl+H\u00a0: un conseil",
        "Click an intersection, or use the arrow keys and Enter. Ctrl+H: a hint",
        "انقر على تقاطع، أو استخدم الأسهم ثم Enter. ‏Ctrl+H: تلميح");

    // Connect Four: keyboard, hints
    add("c4_column_free", "colonne %1\u00a0: %2 cases libres", "column %1: %2 free holes",
        "العمود %1: %2 خانات فارغة");
    // The singular has its own entry because the noun changes in all three languages. On a grid
    // six high, the counts divide as 0 for c4_column_full, 1 here, 2 for c4_column_two and 3 to 6
    // for c4_column_free, whose Arabic plural is right for just such small numbers.
    add("c4_column_one", "colonne %1\u00a0: 1 case libre", "column %1: 1 free hole",
        "العمود %1: خانة فارغة واحدة");
    // Arabic counts two with the dual, not the plural.
    add("c4_column_two", "colonne %1\u00a0: 2 cases libres", "column %1: 2 free holes",
        "العمود %1: خانتان فارغتان");
    add("c4_column_full", "colonne %1\u00a0: pleine", "column %1: full", "العمود %1: ممتلئ");
    add("c4_red_plays", "Les Rouges jouent en colonne %1", "Red plays column %1",
        "الأحمر يلعب في العمود %1");
    add("c4_yellow_plays", "Les Jaunes jouent en colonne %1", "Yellow plays column %1",
        "الأصفر يلعب في العمود %1");
    add("c4_hint", "Conseil\u00a0: colonne %1", "Hint: column %1", "تلميح: العمود %1");
    add("c4_board_tip", "Cliquez sur une colonne, ou ← → puis Entrée. Ctrl+H\u00a0: un conseil",
        "Click a column, or use ← → and Enter. Ctrl+H: a hint",
        "انقر على عمود، أو استخدم ← → ثم Enter. ‏Ctrl+H: تلميح");

    // Board views: the computer's mill said in the banner, and why Go
    // refuses a stone.
    add("morris_black_mill", "Les Noirs ferment un moulin et prennent le pion en %1",
        "Black closes a mill and takes the piece on %1", "الأسود يُغلق طاحونة ويأخذ القطعة في %1");
    // Tells of the mill and the capture in one sentence, because the computer does both in one
    // turn. %1 is the point where the piece was taken, not where the mill was closed.
    add("morris_white_mill", "Les Blancs ferment un moulin et prennent le pion en %1",
        "White closes a mill and takes the piece on %1", "الأبيض يُغلق طاحونة ويأخذ القطعة في %1");
    add("go_illegal_suicide", "Coup interdit\u00a0: la pierre n'aurait aucune liberté (suicide)",
        "Not allowed: the stone would have no liberties (suicide)",
        "نقلة ممنوعة: لن تبقى للحجر أي حرية (انتحار)");
    add("go_illegal_ko", "Coup interdit\u00a0: ko, reprise immédiate impossible",
        "Not allowed: ko, the stone cannot be retaken at once",
        "نقلة ممنوعة: كو، لا يجوز الاسترداد فورًا");

    // Scores and counts, the same in the banners and in the end-of-game boxes:
    // "Captures: Black 3 | White 1".
    add("score_line", "%1\u00a0: %2 %3 | %4 %5", "%1: %2 %3 | %4 %5", "%1: %2 %3 | %4 %5");
    // Who did what, for screen readers: "Blue: horizontal line ...".
    add("said_by", "%1\u00a0: %2", "%1: %2", "%1: %2");

    // Go: komi in the play banner, and the count after two passes.
    add("go_komi", "Komi\u00a0: %1", "Komi: %1", "الكومي: %1");
    // Written as a sum that the player can check: with 20 and 3 it reads "Black: territory 20 +
    // prisoners 3 = 23". The total is passed in as %3; nothing here adds it up.
    add("go_count_black", "Noirs\u00a0: territoire %1 + prisonniers %2 = %3",
        "Black: territory %1 + prisoners %2 = %3", "الأسود: المساحة %1 + الأسرى %2 = %3");
    // White has one marker more than Black, for the komi, so the total is %4 here and %3 in
    // go_count_black. With 18, 2 and 6.5 it ends in "= 26.5".
    add("go_count_white", "Blancs\u00a0: territoire %1 + prisonniers %2 + komi %3 = %4",
        "White: territory %1 + prisoners %2 + komi %3 = %4",
        "الأبيض: المساحة %1 + الأسرى %2 + الكومي %3 = %4");
    add("go_count_done", "Terminé", "Done", "تمّ");
    add("go_count_resume", "Reprendre", "Resume", "استئناف اللعب");
    add("go_count_prompt", "Cliquez sur un groupe pour le marquer mort ou vivant",
        "Click a group to mark it dead or alive", "انقر على مجموعة لتجعلها ميتة أو حية");
    // Explains how a dispute is settled: play resumes, and stones that really are dead can be
    // captured on the board, which leaves nothing to argue about at the next count.
    add("go_count_disagree",
        "L'ordinateur n'est pas d'accord\u00a0: jouez et capturez les pierres contestées",
        "The computer does not agree: play on and capture the disputed stones",
        "الحاسوب لا يوافق: تابع اللعب وأسِر الأحجار المتنازع عليها");
    // The French verb is plural, so %1 must be a plural name that can open a sentence. go_black
    // and go_white fit, with their article and capital: "Les Noirs gagnent de 3 points".
    add("go_result_margin", "%1 gagnent de %2 points", "%1 wins by %2 points",
        "%1 يفوز بفارق %2 نقطة");
    add("go_result_jigo", "Égalité (jigo)", "Draw (jigo)", "تعادل (جيغو)");
    add("go_black", "Les Noirs", "Black", "الأسود");
    add("go_white", "Les Blancs", "White", "الأبيض");
    // The dead, territory and neutral entries describe points during the count. There, an empty
    // point matters for who owns it, where go_point_legal and go_point_illegal tell only whether
    // it can be played.
    add("go_point_black_dead", "%1\u00a0: pierre noire morte", "%1: dead black stone",
        "%1: حجر أسود ميت");
    add("go_point_white_dead", "%1\u00a0: pierre blanche morte", "%1: dead white stone",
        "%1: حجر أبيض ميت");
    add("go_point_territory_black", "%1\u00a0: territoire noir", "%1: Black's territory",
        "%1: مساحة الأسود");
    add("go_point_territory_white", "%1\u00a0: territoire blanc", "%1: White's territory",
        "%1: مساحة الأبيض");
    add("go_point_neutral", "%1\u00a0: point neutre", "%1: neutral point", "%1: نقطة محايدة");
    add("go_count_dead_list", "Pierres mortes\u00a0: %1", "Dead stones: %1", "الأحجار الميتة: %1");
    // Used in place of go_count_dead_list when there is nothing to list, so that the sentence
    // doesn't stop after its colon.
    add("go_count_no_dead", "Aucune pierre morte", "No dead stones", "لا أحجار ميتة");
    // %1 is the number of points and %2 the list of them, so a listener hears the size before a
    // list that may be long.
    add("go_count_territory_black", "Territoire noir, %1 points\u00a0: %2",
        "Black's territory, %1 points: %2", "مساحة الأسود، %1 نقطة: %2");
    add("go_count_territory_white", "Territoire blanc, %1 points\u00a0: %2",
        "White's territory, %1 points: %2", "مساحة الأبيض، %1 نقطة: %2");
    // Game records: the move list, review, open and save.
    add("moves_title", "Coups", "Moves", "النقلات");
    add("moves_start", "Début", "Start", "البداية");
    add("moves_show", "Afficher les coups", "Show the moves", "إظهار النقلات");
    add("moves_hide", "Masquer les coups", "Hide the moves", "إخفاء النقلات");
    add("moves_pass", "passe", "pass", "تمرير");
    // The entries ending in _spoken put into words what a move list can show by its look alone,
    // such as an undone move or a number of captures.
    add("moves_undone_spoken", "%1, coup annulé", "%1, undone", "%1، نقلة ملغاة");
    add("moves_captures_spoken", "%1 prises", "%1 taken", "%1 مأسورة");
    add("moves_boxes_spoken", "%1 cases fermées", "%1 boxes closed", "%1 مربعات مغلقة");
    // %2 follows a colon, which is why review_back starts with a small letter: "Reviewing move 7:
    // back to the game".
    add("review_sign", "Revue du coup %1\u00a0: %2", "Reviewing move %1: %2", "مراجعة النقلة %1: %2");
    // The start comes before the first move and has no move number, so it can't use review_sign.
    // Its text after the colon is therefore %1, not %2.
    add("review_sign_start", "Position de départ\u00a0: %1", "Start position: %1", "وضع البداية: %1");
    add("review_back", "retour à la partie", "back to the game", "العودة إلى اللعبة");
    add("record_menu", "Fichier", "File", "ملف");
    // The menu entries end in an ellipsis, the usual sign that a dialog follows. The matching
    // _title entries leave it out, since by then the dialog is open.
    add("record_open", "Ouvrir une partie…", "Open Game…", "فتح لعبة…");
    add("record_save", "Enregistrer la partie…", "Save Game…", "حفظ اللعبة…");
    add("record_open_title", "Ouvrir une partie", "Open a game", "فتح لعبة");
    add("record_save_title", "Enregistrer la partie", "Save the game", "حفظ اللعبة");
    add("record_filter_all", "Parties enregistrées", "Game records", "ألعاب محفوظة");
    add("record_open_failed", "Impossible d'ouvrir cette partie", "This game cannot be opened",
        "لا يمكن فتح هذه اللعبة");
    add("record_save_failed", "Impossible d'enregistrer la partie", "The game could not be saved",
        "تعذّر حفظ اللعبة");
    // The record_err_ entries are whole sentences with a full stop and can stand alone. The
    // reasons from record_not_a_move on are fragments and can't.
    add("record_err_open", "Le fichier %1 ne peut pas être lu.", "The file %1 cannot be read.",
        "لا يمكن قراءة الملف %1.");
    add("record_err_write", "Le fichier %1 ne peut pas être écrit.", "The file %1 cannot be written.",
        "لا يمكن كتابة الملف %1.");
    add("record_err_empty", "Le fichier est vide.", "The file is empty.", "الملف فارغ.");
    // The limit comes in as %1, but the unit is part of the text, "Mo" in French and "MB" in
    // English, so the number passed must already be in megabytes.
    add("record_err_too_large", "Le fichier dépasse %1\u00a0Mo\u00a0: ce n'est pas une partie.",
        "The file is over %1 MB: it is not a game record.", "حجم الملف يتجاوز %1 ميغابايت: ليس سجل لعبة.");
    add("record_err_binary", "Le fichier ne contient pas de texte\u00a0: ce n'est pas une partie.",
        "The file holds no text: it is not a game record.", "الملف لا يحتوي على نص: ليس سجل لعبة.");
    // Lists the accepted formats by name in each language, so support for another format means
    // editing all three wordings.
    add("record_err_not_record", "Ce fichier n'est pas une partie enregistrée (SGF, PDN ou Melvara).",
        "This file is not a game record (SGF, PDN or Melvara).",
        "هذا الملف ليس سجل لعبة (SGF أو PDN أو Melvara).");
    add("record_err_truncated", "La partie est incomplète\u00a0: le fichier s'arrête en cours de route.",
        "The record is cut short: the file ends part-way through.", "السجل ناقص: الملف ينتهي في منتصفه.");
    add("record_err_unknown_game", "Cette partie est d'un jeu que Melvara n'a pas.",
        "This record is of a game Melvara does not have.", "هذا السجل للعبة لا يتضمنها Melvara.");
    add("record_err_bad_board", "Cette partie se joue sur un plateau que Melvara n'a pas.",
        "This record is played on a board Melvara does not have.",
        "هذا السجل على لوحة لا يتضمنها Melvara.");
    add("record_err_rules", "Cette partie suit une règle que Melvara n'a pas.",
        "This record follows a rule Melvara does not have.", "هذا السجل يتبع قاعدة لا يتضمنها Melvara.");
    // %2 takes one of the fragments below, which is why they have no full stop and no capital of
    // their own. For example, "The record is illegal at move 12: E5 is taken".
    add("record_illegal", "La partie est illégale au coup %1\u00a0: %2",
        "The record is illegal at move %1: %2", "السجل غير صالح عند النقلة %1: %2");
    add("record_not_a_move", "%1 n'est pas un coup", "%1 is not a move", "%1 ليست نقلة");
    add("record_taken", "%1 est déjà occupé", "%1 is taken", "%1 مشغولة");
    add("record_not_allowed", "%1 n'est pas permis ici", "%1 is not allowed here", "%1 غير مسموحة هنا");
    add("record_after_end", "%1 vient après la fin de la partie", "%1 comes after the game ended",
        "%1 تأتي بعد نهاية اللعبة");
    // The only one of these reasons without a marker: the fault lies in whose turn it is, and
    // record_illegal already gives the number of the move.
    add("record_wrong_turn", "ce n'est pas au tour de ce camp", "it is not that side's turn",
        "ليس دور هذا الطرف");
}

} // namespace Melvara
