      program main
      include 'main.inc'
      end
