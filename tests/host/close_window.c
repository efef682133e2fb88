/* Asks an X window to close as a window manager does when the user clicks its close button: a
 * WM_DELETE_WINDOW message of the WM_PROTOCOLS kind. Usage: orvik-close-window WINDOW_ID */
#include <xcb/xcb.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, (uint16_t)strlen(name), name), NULL);
    const xcb_atom_t found = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return found;
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(connection)) {
        fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    xcb_client_message_event_t message;
    memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = (xcb_window_t)strtoul(argv[1], NULL, 0);
    message.type = atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    const xcb_void_cookie_t sent =
        xcb_send_event_checked(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT, (const char *)&message);
    /* Waits until the server has handled the request, so that closing the connection cannot drop it. */
    xcb_generic_error_t *error = xcb_request_check(connection, sent);
    if (error)
        fprintf(stderr, "the server refused the message (error %d)\n", error->error_code);
    free(error);
    xcb_disconnect(connection);
    return error ? 1 : 0;
}
