#include "server/Refusal.h"

RefusalText refusalText(Refusal refusal) {
    switch (refusal) {
    case Refusal::None:
        return {200, ""};
    case Refusal::MalformedJson:
        return {400, "Запрос не является текстом JSON."};
    case Refusal::NotAnObject:
        return {400, "Запрос должен быть объектом JSON."};
    case Refusal::UnknownField:
        return {400, "В запросе есть неизвестное поле."};
    case Refusal::MissingField:
        return {400, "В запросе не хватает поля."};
    case Refusal::WrongType:
        return {400, "Поле запроса имеет неверный тип."};
    case Refusal::BodyTooLarge:
        return {413, "Запрос слишком велик."};
    case Refusal::UnknownSubject:
        return {404, "Такого предмета на сервере нет."};
    case Refusal::WrongCode:
        return {403, "Неверный код класса."};
    case Refusal::NoAttemptsLeft:
        return {403, "Все попытки этого теста уже использованы."};
    case Refusal::NameRequired:
        return {400, "Введите фамилию, имя и класс."};
    case Refusal::NameTooLong:
        return {400, "Фамилия и имя или класс слишком длинные."};
    case Refusal::OptionOutOfRange:
        return {400, "У вопроса нет варианта с таким номером."};
    case Refusal::NotFound:
        return {404, "Такой попытки на сервере нет."};
    case Refusal::NoPicture:
        return {404, "У этого вопроса нет рисунка."};
    case Refusal::WrongToken:
        return {403, "Эта попытка принадлежит другому ученику."};
    case Refusal::TeacherOnly:
        return {403, "Это может только учитель."};
    case Refusal::AttemptEnded:
        return {409, "Тест уже окончен."};
    case Refusal::NotCurrentPlace:
        return {409, "Этот вопрос сейчас не задан."};
    case Refusal::AlreadyAnswered:
        return {409, "На этот вопрос уже дан другой ответ."};
    case Refusal::NotEnded:
        return {409, "Тест ещё не окончен."};
    case Refusal::TooManyAttempts:
        return {429, "Слишком много новых попыток, повторите через секунду."};
    case Refusal::TooManyRequests:
        return {429, "Слишком много запросов, повторите через секунду."};
    case Refusal::StoreFailed:
        break;
    }
    return {503, "Сервер не смог сохранить данные, повторите позже."};
}
