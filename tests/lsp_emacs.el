;;; lsp_emacs.el --- eglot against `scenario lsp', in emacs --batch  -*- lexical-binding: t; coding: utf-8 -*-

;; Loads editors/emacs/scenario.el as an author would, opens the train text
;; named by LSP_TRENO through `scenario-mode-hook' and `eglot-ensure', waits
;; for flymake's diagnostics, asks for a hover and the outline, saves the text
;; with one accented letter, shuts the server down, and writes what it got to
;; the file named by LSP_ESITO, one fact a line.

;; eglot only from its autoloads, as an interactive Emacs activates them at
;; startup and --batch does not.
(package-activate-all)
(require 'flymake)

(defvar esito-righe nil)
(defun esito (formato &rest argomenti)
  (push (apply #'format formato argomenti) esito-righe))

(defun esito-scrivi ()
  (with-temp-file (getenv "LSP_ESITO")
    (setq buffer-file-coding-system 'utf-8-unix)
    (dolist (r (reverse esito-righe)) (insert r "\n"))))

(defun aspetta (condizione secondi)
  "Runs the processes' output until CONDIZIONE holds, for at most SECONDI."
  (let ((fine (+ (float-time) secondi)))
    (while (and (not (funcall condizione)) (< (float-time) fine))
      (accept-process-output nil 0.1))
    (funcall condizione)))

(defun vai-a (riga colonna)
  (goto-char (point-min))
  (forward-line (1- riga))
  (move-to-column colonna))

(condition-case e
    (progn
      (load (getenv "LSP_MODO") nil t)
      (setq scenario-eseguibile (getenv "LSP_SCENARIO"))
      (add-hook 'scenario-mode-hook #'eglot-ensure)
      (when (featurep 'eglot) (error "eglot caricato prima del testo"))
      (find-file (getenv "LSP_TRENO"))
      (esito "modo %s %s" major-mode buffer-file-coding-system)
      ;; eglot-ensure connects after the command that visited the file.
      (run-hooks 'post-command-hook)
      (unless (aspetta #'eglot-current-server 30) (error "nessun server eglot"))
      (let ((server (eglot-current-server)))
        (esito "server %s" (plist-get (eglot--server-info server) :name))
        (aspetta #'flymake-diagnostics 30)
        (dolist (d (flymake-diagnostics))
          (let ((inizio (flymake-diagnostic-beg d)))
            (esito "diagnostica %d:%d %s %s" (line-number-at-pos inizio)
                   (save-excursion (goto-char inizio) (1+ (current-column)))
                   (flymake-diagnostic-type d) (flymake-diagnostic-text d))))

        (vai-a (string-to-number (getenv "LSP_RIGA_VELOCITA")) 20)
        (let ((hover (jsonrpc-request server :textDocument/hover
                                      (eglot--TextDocumentPositionParams))))
          (esito "hover %s" (replace-regexp-in-string
                             "\n" " " (plist-get (plist-get hover :contents) :value))))

        (seq-doseq (s (jsonrpc-request server :textDocument/documentSymbol
                                       `(:textDocument ,(eglot--TextDocumentIdentifier))))
          (esito "simbolo %s %d" (plist-get s :name) (length (plist-get s :children))))

        (font-lock-ensure)
        (dolist (parola '("[segnali]" "segnale" "7200"))
          (goto-char (point-min))
          (search-forward parola)
          (esito "colore %s %s" parola (get-text-property (match-beginning 0) 'face)))

        ;; Written back as the package reads it: one letter outside ASCII.
        (goto-char (point-min))
        (search-forward "CORSANTA SCALO")
        (replace-match "CORSANTA SCALÀ" t t)
        (save-buffer)

        ;; An error when "shutdown" gets no answer; eglot then sends "exit"
        ;; and deletes the process without waiting for it.
        (eglot-shutdown server)
        (esito "chiuso %s" (jsonrpc-running-p server))))
  (error (esito "errore %s" (truncate-string-to-width (format "%S" e) 300))))
(esito-scrivi)
(kill-emacs 0)
